#pragma once

// Reading UTF-8 one character at a time, strictly: what a translator's tool or a terminal would
// take for a character, and nothing else.

#include <cstddef>
#include <optional>
#include <string_view>

struct Utf8Character
{
    char32_t code;
    std::size_t size; // bytes it takes
};

// The character that starts at `at`, or none for a byte that starts no well-formed sequence
// (overlong forms, surrogates and codes above U+10FFFF included).
std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at);

// The index of the first byte that is not part of well-formed UTF-8, or none.
std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text);

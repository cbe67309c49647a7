#pragma once

// The program's text is UTF-16: std::u16string, and std::u16string_view for text that is only
// read. These convert it at the edges: to and from UTF-8 (the system's file names and standard
// streams) and from numbers.

#include <cstdint>
#include <string>
#include <string_view>

// A sequence that is not UTF-8, or a lone surrogate, becomes U+FFFD.
std::u16string Utf8ToText(std::string_view utf8);
std::string TextToUtf8(std::u16string_view text);

// Each byte as the character of that code (Latin-1): exact for ASCII.
std::u16string Latin1ToText(std::string_view bytes);

// Decimal, with "-" before a negative value.
std::u16string IntToText(std::int64_t value);

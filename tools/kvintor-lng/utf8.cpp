/*
 * Decodes and checks UTF-8 strictly. FirstNonUtf8Byte steps through the text by the sizes
 * Utf8CharacterAt reports and stops at the first position it rejects.
 */
#include "utf8.h"

// `at` must be below text.size(), because its first byte is read before any length check.
std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned first = byte(at);
    if (first < 0x80)
        return Utf8Character{first, 1};
    std::size_t size;
    char32_t code;
    char32_t least;
    // Lead bytes C0 and C1 are left out because they could only start overlong two-byte forms, and
    // F5 to FF because they would go past U+10FFFF.
    if (first >= 0xC2 && first <= 0xDF) {
        size = 2, code = first & 0x1F, least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        size = 3, code = first & 0x0F, least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        size = 4, code = first & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < size)
        return std::nullopt;
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    // `least` catches the longer overlong forms: E0 80 80 decodes to 0, which is below 0x800, and
    // is refused.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return Utf8Character{code, size};
}

std::optional<std::size_t> FirstNonUtf8Byte(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto character = Utf8CharacterAt(text, at);
        if (!character)
            return at;
        at += character->size;
    }
    return std::nullopt;
}

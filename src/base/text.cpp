/*
 * Converts between UTF-8 bytes and UTF-16 text, replacing ill-formed input with U+FFFD, and widens
 * Latin-1 bytes and decimal numbers to UTF-16. Utf8ToText walks the bytes one sequence at a time
 * through DecodeOne. DecodeOne reports how many bytes to consume whether or not the sequence was
 * valid. The caller then emits one unit, a surrogate pair or one replacement. TextToUtf8 goes the
 * other way, joining surrogate pairs before it encodes.
 */
#include "base/text.h"

namespace {

constexpr char16_t Replacement = u'\uFFFD';

// The length of the UTF-8 sequence at the start of bytes, and its code point when it is
// well-formed. A malformed one is its maximal well-formed start, at least one byte, which the
// caller replaces by one U+FFFD, as Unicode recommends (the bounds of each continuation byte
// follow its table of well-formed sequences).
std::size_t DecodeOne(std::string_view bytes, char32_t& code, bool& valid)
{
    // Cleared first, so every early return reports an invalid sequence.
    valid = false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned lead = byte(0);
    std::size_t length;
    // These are the bounds for the next continuation byte. Only the first byte after E0, ED, F0
    // and F4 is narrowed, which rejects overlong forms, surrogates and code points above U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    if (lead < 0x80) {
        code = lead;
        valid = true;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        // Continuation bytes 80..BF, the leads C0 and C1, and F5..FF start no sequence; each is
        // one byte, replaced on its own.
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // A missing or out-of-range byte ends the sequence before that byte. "E2 41" consumes one
        // byte, so the "A" is decoded next; "E2 82" at the end consumes two.
        if (i >= bytes.size() || byte(i) < low || byte(i) > high)
            return i;
        code = code << 6 | (byte(i) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    valid = true;
    return length;
}

} // namespace

std::u16string Utf8ToText(std::string_view utf8)
{
    std::u16string text;
    // Each sequence yields no more UTF-16 units than it has bytes, so this reserve is enough.
    text.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t code = 0;
        bool valid = false;
        const std::size_t length = DecodeOne(utf8, code, valid);
        if (!valid) {
            text += Replacement;
        } else if (code >= 0x10000) {
            // Example: U+1F600 minus 0x10000 is 0xF600, giving the pair D83D DE00.
            text += char16_t(0xD800 + ((code - 0x10000) >> 10));
            text += char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += char16_t(code);
        }
        utf8.remove_prefix(length);
    }
    return text;
}

std::string TextToUtf8(std::u16string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A high surrogate followed by a low one joins into one code point; any other surrogate
        // becomes U+FFFD, written as EF BF BD.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = Replacement;
        if (code < 0x80) {
            utf8 += char(code);
        } else if (code < 0x800) {
            // Example: U+00E9 gives C0|3 = C3, then 80|29 = A9.
            utf8 += char(0xC0 | code >> 6);
            utf8 += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += char(0xE0 | code >> 12);
            utf8 += char(0x80 | (code >> 6 & 0x3F));
            utf8 += char(0x80 | (code & 0x3F));
        } else {
            utf8 += char(0xF0 | code >> 18);
            utf8 += char(0x80 | (code >> 12 & 0x3F));
            utf8 += char(0x80 | (code >> 6 & 0x3F));
            utf8 += char(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

std::u16string Latin1ToText(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    // The cast to unsigned char keeps a byte such as E9 at U+00E9; through a signed char it would
    // widen to FFE9.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        text[i] = static_cast<unsigned char>(bytes[i]);
    return text;
}

std::u16string IntToText(std::int64_t value)
{
    // std::to_string yields only ASCII digits and '-', so widening each char is exact.
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

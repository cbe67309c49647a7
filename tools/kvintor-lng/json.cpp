/*
 * Writes a TranslationSet as one JSON object, turning each UTF-16 text into a JSON string in
 * UTF-8. JsonString walks the text one code unit at a time, joins surrogate pairs into one code
 * point for AppendUtf8 and escapes what a terminal could act on. TranslationSetJson builds the
 * object from the set's language, header keys, constants and sections, in the order the set gives
 * them.
 */
#include "json.h"

#include <cstdio>

namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    // Standard UTF-8 encoding: U+00E9 gives C3 A9, from 0xC0|3 and 0x80|0x29.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendEscape(std::string& out, char16_t c)
{
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
    out += escaped;
}

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::string JsonString(std::u16string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c == u'\r' || c == u'\n' || c == u'\t') {
            out += '\\';
            out += c == u'\r' ? 'r' : c == u'\n' ? 'n' : 't';
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
                   (c >= 0x2066 && c <= 0x2069)) {
            // Control characters and bidirectional controls would drive a terminal.
            AppendEscape(out, c);
        } else if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written as four bytes; i
            // then skips the low half.
            AppendUtf8(out,
                       0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendEscape(out, c);
        } else {
            AppendUtf8(out, c);
        }
    }
    out += '"';
    return out;
}

std::string TranslationSetJson(const TranslationSet& translations)
{
    std::string out = "{\"language\": ";
    // No language gives null.
    out += translations.Language() ? std::to_string(*translations.Language()) : "null";

    out += ", \"header\": {";
    const char* separator = "";
    for (const auto& key : translations.HeaderKeys()) {
        out += separator + JsonString(key.Name) + ": " + JsonString(key.Value);
        separator = ", ";
    }

    out += "}, \"constants\": {";
    separator = "";
    for (const auto& constant : translations.Constants()) {
        out += separator + JsonString(constant.Name) + ": " + JsonString(constant.Text);
        separator = ", ";
    }

    out += "}, \"sections\": {";
    separator = "";
    for (const auto& section : translations.Sections()) {
        out += separator + JsonString(section.Name()) + ": {";
        const char* entrySeparator = "";
        for (const auto& entry : section.Entries()) {
            out += entrySeparator;
            // Entry numbers become quoted keys, since JSON object keys are strings.
            out += "\"" + std::to_string(entry.Number) + "\": " + JsonString(entry.Text);
            entrySeparator = ", ";
        }
        out += "}";
        separator = ", ";
    }
    out += "}}";
    return out;
}

#include "printable.h"

#include "utf8.h"

#include <cstdio>

bool IsUnprintable(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

std::string Printable(std::string_view utf8, bool keepLineBreaks)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char escape[16];
        if (keepLineBreaks && utf8.substr(at, 2) == "\r\n") {
            out += "\r\n";
            at += 2;
        } else if (const auto character = Utf8CharacterAt(utf8, at); !character) {
            // The mask stops a signed char from printing as ffffffxx, so byte 0xFF gives \xff.
            // Only that one byte is passed over, so the next byte can still start a character.
            std::snprintf(escape, sizeof escape, "\\x%02x", unsigned(utf8[at]) & 0xFF);
            out += escape;
            ++at;
        } else {
            if (IsUnprintable(character->code)) {
                std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(character->code));
                out += escape;
            } else {
                out += utf8.substr(at, character->size);
            }
            at += character->size;
        }
    }
    return out;
}

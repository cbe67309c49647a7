#pragma once

// What kvintor-lng prints about a file (messages, warnings, file names) quotes text a stranger
// wrote. Such text must not drive the terminal: no escape sequence, no title change, no text
// turned around by a bidirectional control.

#include <string>
#include <string_view>

// The UTF-8 text with every C0 control, DEL, C1 control and bidirectional embedding, override or
// isolate (U+202A to U+202E, U+2066 to U+2069) as \u followed by four small hexadecimal digits,
// the form JSON uses; a byte that is not UTF-8 as \x and two such digits. A CR LF pair stands as
// it is where keep_line_breaks is set: the program's own messages break their lines so.
std::string Printable(std::string_view utf8, bool keepLineBreaks = false);

// Whether a character is one that Printable escapes.
bool IsUnprintable(char32_t code);

#pragma once

// Windows ANSI code pages: 8-bit text in any of them decoded to UTF-16.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using CodePage = std::uint32_t;

inline constexpr CodePage CodePageCentralEuropean = 1250;
inline constexpr CodePage CodePageWesternEuropean = 1252;

// True for the Windows ANSI code pages: 874, 932, 936, 949, 950 and 1250 to 1258.
bool IsAnsiCodePage(CodePage codePage);
// True for the multi-byte ones among them: 932, 936, 949 and 950.
bool IsMultiByteCodePage(CodePage codePage);

// Decodes 8-bit text in an ANSI code page. Every byte or byte pair gives one UTF-16 unit; what
// the code page does not map, or an incomplete pair, gives U+FFFD. Bytes below 0x80 are ASCII in
// every ANSI code page, and the multi-byte ones never take a byte below 0x40 into a pair, so line
// breaks, blanks, "=", ";" and NUL stand where their bytes stand.
// Raises std::invalid_argument for a code page that is not an ANSI one.
std::u16string DecodeAnsiText(std::string_view bytes, CodePage codePage);

// The decoding table of a single-byte ANSI code page (874, 1250 to 1258), built once; nullptr for
// the multi-byte ones (932, 936, 949, 950) and for code pages that are not ANSI ones.
const std::array<char16_t, 256>* SingleByteTable(CodePage codePage);

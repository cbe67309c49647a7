#pragma once

// The table of localized constants as the executable's resource DKLANG_CONSTS stores it:
// a layout-version byte, a flag byte, a 32-bit little-endian count, then per constant a 16-bit
// byte count with the 8-bit name and a 16-bit character count with the UTF-16LE text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TDKConstant
{
    std::string name;
    std::u16string text;
};

struct TDKConstantsTable
{
    std::uint8_t flags = 0; // kept with the table; nothing acts on it
    std::vector<TDKConstant> constants;
};

inline constexpr std::uint8_t ConstantsStreamVersion = 2;

// Reads a constants stream. Bytes after the last constant are never read.
// Raises EDKLangError "Stream version (%d) is greater than the current one (%d)" for a newer
// layout, and "Stream read error" when the stream ends inside the table.
TDKConstantsTable ReadConstantsStream(std::string_view bytes);

// The program's own table, read from its resource DKLANG_CONSTS; empty when the resource is absent.
TDKConstantsTable DesignedConstants();

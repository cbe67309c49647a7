#pragma once

// The standard conversion of text to an integer.

#include <cstdint>
#include <optional>
#include <string_view>

// The standard conversion: leading blanks (not tabs) skipped, one optional sign, then decimal
// digits or hexadecimal ones after "$", "x", "X", "0x" or "0X", running to the end of the text.
// Decimal must fit 32 bits; hexadecimal may have up to eight significant digits and reads as
// two's complement ("$FFFFFFFF" is -1); a sign before a hexadecimal prefix negates it.
// Returns nothing when the text does not read as an integer.
std::optional<std::int32_t> TryStrToInt(std::u16string_view text);

// As TryStrToInt; raises EConvertError "'%s' is not a valid integer value" on failure.
std::int32_t StrToInt(std::u16string_view text);

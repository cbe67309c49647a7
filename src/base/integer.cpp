/*
 * Reads 32-bit integers from UTF-16 text. A fast path takes short plain decimals, and everything
 * else goes through the full rules: blanks, sign, hexadecimal prefixes and 32-bit limits. The
 * hexadecimal branch uses HexPrefixLength and HexDigitValue. TryStrToInt reports failure as an
 * empty result, and StrToInt turns that into EConvertError.
 */
#include "base/integer.h"

#include "base/exception.h"

#include <string>

namespace {

// A hexadecimal digit's value in either case, or -1, which makes the whole reading fail.
int HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// Length of the hexadecimal prefix at the start of text, or 0.
std::size_t HexPrefixLength(std::u16string_view text)
{
    if (text.starts_with(u'$') || text.starts_with(u'x') || text.starts_with(u'X'))
        return 1;
    if (text.starts_with(u"0x") || text.starts_with(u"0X"))
        return 2;
    return 0;
}

} // namespace

std::optional<std::int32_t> TryStrToInt(std::u16string_view text)
{
    // The common case first: up to nine plain decimal digits take no prefix, sign or overflow
    // test. Anything else reads through the full rules below.
    if (!text.empty() && text.size() <= 9) {
        // Nine digits reach at most 999999999, below 2^31, so this sum needs no overflow check.
        std::uint32_t value = 0;
        std::size_t digits = 0;
        for (; digits < text.size(); ++digits) {
            // Subtracting in unsigned arithmetic wraps anything below '0' to a huge value, so the
            // one test "digit > 9" rejects characters on both sides of the digits.
            const std::uint32_t digit = std::uint32_t(text[digits]) - u'0';
            if (digit > 9)
                break;
            value = value * 10 + digit;
        }
        // A sign, blank or prefix stops the loop early and falls through to the full rules; "-5"
        // and "$A" both do.
        if (digits == text.size())
            return static_cast<std::int32_t>(value);
    }

    // Only spaces are skipped, and only before the sign, so "- 5" fails at its blank.
    while (text.starts_with(u' '))
        text.remove_prefix(1);
    bool negative = false;
    if (text.starts_with(u'+') || text.starts_with(u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }

    std::uint64_t magnitude = 0;
    if (const std::size_t prefix = HexPrefixLength(text)) {
        text.remove_prefix(prefix);
        // A prefix with nothing after it, such as "$" or "-0x", is no number.
        if (text.empty())
            return std::nullopt;
        int significantDigits = 0;
        for (char16_t c : text) {
            const int digit = HexDigitValue(c);
            if (digit < 0)
                return std::nullopt;
            // Leading zeros are not counted: "$000000001" has nine digits but one significant one,
            // while "$100000000" fails. Eight digits keep the magnitude below 2^32.
            if ((magnitude != 0 || digit != 0) && ++significantDigits > 8)
                return std::nullopt;
            magnitude = magnitude * 16 + std::uint64_t(digit);
        }
        // Two's complement of 32 bits, then the sign; unsigned arithmetic makes both wrap.
        const std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
        // Example: "-$1" gives bits 1, and 0u - 1 is 0xFFFFFFFF, which reads as -1; "$80000000"
        // gives INT32_MIN.
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }

    if (text.empty())
        return std::nullopt;
    // The negative limit is one larger, so "-2147483648" fits while "2147483648" fails.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + std::uint64_t(c - u'0');
        // The check runs after each digit, so the magnitude stays below ten times the limit and
        // cannot overflow 64 bits.
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negating in unsigned arithmetic keeps -2147483648 exact: 0u - 0x80000000 is 0x80000000,
    // which converts to INT32_MIN.
    return static_cast<std::int32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                              : static_cast<std::uint32_t>(magnitude));
}

std::int32_t StrToInt(std::u16string_view text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    // The text is quoted as the caller gave it, blanks included, because TryStrToInt trimmed only
    // its own copy of the view.
    throw EConvertError(u"'" + std::u16string(text) + u"' is not a valid integer value");
}

/*
 * Checks integer parsing with a table of texts run through TryStrToInt, each row named after its
 * text, and one test of the error StrToInt raises. Accepted are a leading sign, leading blanks,
 * decimal, and hexadecimal after $, x or 0x in either case; tabs, trailing blanks and non-ASCII
 * digits fail.
 */
#include "base/exception.h"
#include "base/integer.h"
#include "base/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// A row holds the text and the value expected, or nullopt where parsing must fail.
struct ConversionCase
{
    const char16_t* text;
    std::optional<std::int32_t> expected;
};

class TryStrToIntTest : public testing::TestWithParam<ConversionCase>
{
};

TEST_P(TryStrToIntTest, ReadsByTheLibraryRules)
{
    EXPECT_EQ(TryStrToInt(GetParam().text), GetParam().expected) << TextToUtf8(GetParam().text);
}

// The text spelled out in what a test name may hold: letters, digits and words.
std::string NameOf(std::u16string_view text)
{
    // A test name may not be empty, so the empty text gets a word of its own.
    if (text.empty())
        return "Empty";
    std::string name;
    for (const char16_t c : text) {
        // Letters keep their case, so rows like x1f and X1F still get the distinct names gtest
        // requires.
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            name += char(c);
        else if (c == u'+')
            name += "Plus";
        else if (c == u'-')
            name += "Minus";
        else if (c == u'$')
            name += "Dollar";
        else if (c == u' ')
            name += "Blank";
        else if (c == u'\t')
            name += "Tab";
        else {
            char code[8];
            std::snprintf(code, sizeof code, "U%04X", unsigned(c));
            name += code;
        }
    }
    return name;
}

// Hexadecimal reads 32 bits straight into the sign, so $FFFFFFFF is -1 and -$FFFFFFFF is 1, while
// decimal past the int range fails. The minimum is spelled -2147483647 - 1 because 2147483648
// alone is no int.
INSTANTIATE_TEST_SUITE_P(
    Table, TryStrToIntTest,
    testing::Values(
        ConversionCase{u"0", 0}, ConversionCase{u"0007", 7}, ConversionCase{u"+12", 12},
        ConversionCase{u"-5", -5}, ConversionCase{u"$1F", 31}, ConversionCase{u"x1f", 31},
        ConversionCase{u"X1F", 31}, ConversionCase{u"0x1F", 31}, ConversionCase{u"0X1f", 31},
        ConversionCase{u"-$10", -16}, ConversionCase{u"+0x10", 16}, ConversionCase{u" 7", 7},
        ConversionCase{u"   -7", -7}, ConversionCase{u"\t7", std::nullopt},
        ConversionCase{u"7 ", std::nullopt}, ConversionCase{u"- 7", std::nullopt},
        ConversionCase{u"", std::nullopt}, ConversionCase{u" ", std::nullopt},
        ConversionCase{u"-", std::nullopt}, ConversionCase{u"+", std::nullopt},
        ConversionCase{u"$", std::nullopt}, ConversionCase{u"0x", std::nullopt},
        ConversionCase{u"+-1", std::nullopt}, ConversionCase{u"12a", std::nullopt},
        ConversionCase{u"$1G", std::nullopt}, ConversionCase{u"2147483647", 2147483647},
        ConversionCase{u"-2147483648", -2147483647 - 1},
        ConversionCase{u"2147483648", std::nullopt}, ConversionCase{u"-2147483649", std::nullopt},
        ConversionCase{u"99999999999999999999", std::nullopt}, ConversionCase{u"$FFFFFFFF", -1},
        ConversionCase{u"$80000000", -2147483647 - 1}, ConversionCase{u"-$FFFFFFFF", 1},
        ConversionCase{u"$000000001", 1}, ConversionCase{u"$100000000", std::nullopt},
        ConversionCase{u"\uFF11", std::nullopt}),
    [](const auto& info) { return NameOf(info.param.text); });

TEST(StrToIntTest, RaisesConvertErrorNamingTheWholeText)
{
    EXPECT_EQ(StrToInt(u"42"), 42);
    try {
        StrToInt(u"12a");
        // Reached only if StrToInt returned instead of raising.
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'12a' is not a valid integer value");
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
}

} // namespace

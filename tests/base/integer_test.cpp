#include "base/exception.h"
#include "base/integer.h"
#include "base/text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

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
        ConversionCase{u"\uFF11", std::nullopt}));

TEST(StrToIntTest, RaisesConvertErrorNamingTheWholeText)
{
    EXPECT_EQ(StrToInt(u"42"), 42);
    try {
        StrToInt(u"12a");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), u"'12a' is not a valid integer value");
        EXPECT_STREQ(e.what(), "'12a' is not a valid integer value");
    }
}

} // namespace

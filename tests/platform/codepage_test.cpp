/*
 * Checks DecodeAnsiText, which turns the bytes of a Windows ANSI code page into UTF-16, first
 * against fixed pairs of bytes and expected characters. It then walks every one- and two-byte
 * input of fourteen code pages to check how ASCII bytes come through. It also checks that a number
 * outside those code pages is refused and that SingleByteTable gives a table only for a
 * single-byte page. Last, it checks that AnsiCodePageOfLanguage maps each listed LANGID to its
 * code page. Each parameterized case carries a name that becomes the test's name.
 */
#include "platform/codepage.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// One fixed decoding: the raw bytes, their code page and the exact UTF-16 text expected.
struct DecodingCase
{
    const char* name;
    CodePage codePage;
    std::string bytes;
    std::u16string expected;
};

class DecodeAnsiTextTest : public testing::TestWithParam<DecodingCase>
{
};

TEST_P(DecodeAnsiTextTest, GivesTheCodePagesCharacters)
{
    EXPECT_EQ(DecodeAnsiText(GetParam().bytes, GetParam().codePage), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeAnsiTextTest,
    testing::Values(DecodingCase{"CentralEuropean", 1250, "\xE8\xF8\x8A", u"\u010D\u0159\u0160"},
                    DecodingCase{"Western", 1252, "\xE8\xF8\x80", u"\u00E8\u00F8\u20AC"},
                    DecodingCase{"WesternUnassignedByte", 1252, "\x81", u"\u0081"},
                    DecodingCase{"Cyrillic", 1251, "\xC0\xFF", u"\u0410\u044F"},
                    DecodingCase{"Greek", 1253, "\xC1", u"\u0391"},
                    DecodingCase{"Thai", 874, "\xA1", u"\u0E01"},
                    DecodingCase{"Japanese", 932, "\x82\xA0", u"\u3042"},
                    DecodingCase{"JapaneseTrailByteIsBackslash", 932, "\x95\x5C", u"\u8868"},
                    DecodingCase{"JapaneseSingleBytesOnlyWindowsMaps", 932, "\x80\xA0\xFD",
                                 u"\u0080\uF8F0\uF8F1"},
                    DecodingCase{"ThaiPrivateUse", 874, "\xDB\xFF", u"\uF8C1\uF8C8"},
                    DecodingCase{"GreekPrivateUse", 1253, "\xAA\xD2", u"\uF8F9\uF8FA"},
                    DecodingCase{"HebrewPoint", 1255, "\xCA", u"\u05BA"},
                    DecodingCase{"ChineseLastByte", 936, "\xFF\x80", u"\uF8F5\u20AC"},
                    DecodingCase{"JapaneseUndefinedPair", 932, "\x85\x40", u"\uFFFD"},
                    DecodingCase{"JapaneseLeadTakesDelete", 932,
                                 "\x81\x7F"
                                 "a",
                                 u"\uFFFDa"},
                    DecodingCase{"JapaneseLeadTakesLastBytes", 932, "\x81\xFD", u"\uFFFD"},
                    DecodingCase{"KoreanLeadTakesLastByte", 949, "\xB0\xFF", u"\uFFFD"},
                    DecodingCase{"JapaneseRealSubstituteByte", 932, "\x1A", u"\x1A"},
                    DecodingCase{"JapaneseLeadBeforeLineBreak", 932, "\x82\n", u"\uFFFD\n"},
                    DecodingCase{"JapaneseLeadAtEnd", 932, "a\x82", u"a\uFFFD"},
                    DecodingCase{"SimplifiedChinese", 936, "\xC4\xE3", u"\u4F60"},
                    DecodingCase{"Korean", 949, "\xB0\xA1", u"\uAC00"},
                    DecodingCase{"TraditionalChinese", 950, "\xA4\xA4", u"\u4E2D"},
                    DecodingCase{"NulStays", 1252, "a\0b"s, u"a\0b"s}),
    [](const auto& info) { return std::string(info.param.name); });

// Every code page the exhaustive test below walks.
constexpr CodePage AnsiCodePages[] = {874,  932,  936,  949,  950,  1250, 1251,
                                      1252, 1253, 1254, 1255, 1256, 1257, 1258};

// The language-file reader finds lines, "=", ";", "[" and NUL in the bytes before it knows the
// code page; that holds only if no code page moves them or makes them out of other bytes.
TEST(DecodeAnsiTextTest, KeepsAsciiBytesAndMakesNoAsciiFromOthers)
{
    // For each code page this decodes 128 single bytes, then 128 × 256 = 32768 two-byte inputs.
    for (const CodePage codePage : AnsiCodePages) {
        SCOPED_TRACE(codePage);
        for (int low = 0; low < 0x80; ++low)
            ASSERT_EQ(DecodeAnsiText(std::string(1, char(low)), codePage),
                      std::u16string(1, char16_t(low)));
        for (int lead = 0x80; lead < 0x100; ++lead) {
            for (int second = 0; second < 0x100; ++second) {
                const std::u16string text =
                    DecodeAnsiText(std::string{char(lead), char(second)}, codePage);
                SCOPED_TRACE(testing::Message() << lead << " " << second);
                // One unit means the two bytes formed a pair, and two units mean each byte was
                // decoded alone.
                ASSERT_TRUE(text.size() == 1 || text.size() == 2);
                // A byte of 0x80 or more never yields an ASCII character, whether it is paired or
                // alone.
                ASSERT_GE(text[0], 0x80);
                // A byte below 0x40 is never taken into a pair; one that stands alone is itself.
                if (second < 0x40) {
                    ASSERT_EQ(text.size(), 2u);
                }
                if (text.size() == 2) {
                    // A second byte left unpaired keeps its own value if it is ASCII, and stays
                    // non-ASCII if it is not.
                    if (second < 0x80) {
                        ASSERT_EQ(text[1], char16_t(second));
                    } else {
                        ASSERT_GE(text[1], 0x80);
                    }
                }
            }
        }
    }
}

TEST(DecodeAnsiTextTest, RejectsWhatIsNoAnsiCodePage)
{
    // 65001 is not in AnsiCodePages, so it is refused with std::invalid_argument instead of being
    // decoded.
    EXPECT_THROW(DecodeAnsiText("a", 65001), std::invalid_argument);
    // A code page with two-byte characters, as the 932 cases show, has no single-byte table.
    EXPECT_EQ(SingleByteTable(932), nullptr);
    ASSERT_NE(SingleByteTable(1250), nullptr);
    // Index 0xE8 must agree with the CentralEuropean case, whose first byte 0xE8 decodes to this
    // same character.
    EXPECT_EQ((*SingleByteTable(1250))[0xE8], u'\u010D');
}

struct LanguageCase
{
    LANGID language;
    CodePage expected;
};

class AnsiCodePageOfLanguageTest : public testing::TestWithParam<LanguageCase>
{
};

TEST_P(AnsiCodePageOfLanguageTest, FollowsTheLocaleData)
{
    EXPECT_EQ(AnsiCodePageOfLanguage(GetParam().language), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnsiCodePageOfLanguageTest,
    testing::Values(LanguageCase{1029, 1250}, LanguageCase{1045, 1250}, LanguageCase{1038, 1250},
                    LanguageCase{1051, 1250}, LanguageCase{1049, 1251}, LanguageCase{1058, 1251},
                    LanguageCase{1033, 1252}, LanguageCase{2057, 1252}, LanguageCase{1031, 1252},
                    LanguageCase{1036, 1252}, LanguageCase{3082, 1252}, LanguageCase{1032, 1253},
                    LanguageCase{1055, 1254}, LanguageCase{1037, 1255}, LanguageCase{1025, 1256},
                    LanguageCase{1065, 1256}, LanguageCase{1061, 1257}, LanguageCase{1062, 1257},
                    LanguageCase{1063, 1257}, LanguageCase{1066, 1258}, LanguageCase{1054, 874},
                    LanguageCase{1041, 932}, LanguageCase{2052, 936}, LanguageCase{4100, 936},
                    LanguageCase{1028, 950}, LanguageCase{3076, 950}, LanguageCase{1042, 949},
                    LanguageCase{1068, 1254}, LanguageCase{2092, 1251}),
    [](const auto& info) { return "Langid" + std::to_string(info.param.language); });

} // namespace

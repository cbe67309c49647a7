/*
 * Feeds byte strings to ReadConstantsStream and checks the table it returns (its flags and its
 * name/text pairs in order) or the message of the EDKLangError it raises, through two
 * parameterised suites. The last test looks up the program's own DKLANG_CONSTS resource and
 * requires its bytes to equal ShippedStream. Because of that, the cases built by cutting or
 * altering ShippedStream check the very table the program carries.
 */
#include "base/text.h"
#include "l10n/reader/constants_stream.h"
#include "l10n/reader/dklang_error.h"
#include "platform/resources.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

// The table the program ships: one constant "version" = "Verze :".
const std::string ShippedStream = "\x02\x01"
                                  "\x01\x00\x00\x00"
                                  "\x07\x00version"
                                  "\x07\x00V\0e\0r\0z\0e\0 \0:\0"
                                  "\x00"s;

// One stream that must read: the flags and the constants in the order the table must hold them.
// The name only labels the generated test.
struct StreamCase
{
    const char* name;
    std::string bytes;
    std::uint8_t flags;
    std::vector<std::pair<std::string, std::u16string>> constants;
};

class ConstantsStream : public testing::TestWithParam<StreamCase>
{
};

TEST_P(ConstantsStream, Reads)
{
    const StreamCase& c = GetParam();
    // The size is asserted before the loop indexes both vectors, so an extra or missing constant
    // stops the case there rather than reading past either vector.
    const TDKConstantsTable table = ReadConstantsStream(c.bytes);
    EXPECT_EQ(table.flags, c.flags);
    ASSERT_EQ(table.constants.size(), c.constants.size());
    for (std::size_t i = 0; i < c.constants.size(); ++i) {
        EXPECT_EQ(table.constants[i].name, c.constants[i].first);
        EXPECT_EQ(table.constants[i].text, c.constants[i].second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ConstantsStream,
    testing::Values(
        StreamCase{"Shipped", ShippedStream, 1, {{"version", u"Verze :"}}},
        StreamCase{"FinalByteNeverRead", ShippedStream.substr(0, 31), 1, {{"version", u"Verze :"}}},
        StreamCase{"OlderLayoutVersion", "\x01\x00\x00\x00\x00\x00"s, 0, {}},
        StreamCase{"TwoConstantsNonAsciiText",
                   "\x02\x00\x02\x00\x00\x00"
                   "\x01\x00"
                   "a\x01\x00\x0C\x01"
                   "\x02\x00"
                   "bc\x00\x00"s,
                   0,
                   {{"a", u"Č"}, {"bc", u""}}}),
    [](const auto& info) { return info.param.name; });

struct BadStreamCase
{
    const char* name;
    std::string bytes;
    const char* message;
};

class BadConstantsStream : public testing::TestWithParam<BadStreamCase>
{
};

TEST_P(BadConstantsStream, Raises)
{
    // If ReadConstantsStream returns, FAIL() marks the case. The message is compared as UTF-8
    // text.
    try {
        ReadConstantsStream(GetParam().bytes);
        FAIL() << "no error";
    } catch (const EDKLangError& error) {
        EXPECT_EQ(TextToUtf8(error.Message()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BadConstantsStream,
    testing::Values(BadStreamCase{"NewerLayoutVersion", "\x03" + ShippedStream.substr(1),
                                  "Stream version (3) is greater than the current one (2)"},
                    BadStreamCase{"HighestLayoutVersion", "\xFF" + ShippedStream.substr(1),
                                  "Stream version (255) is greater than the current one (2)"},
                    BadStreamCase{"Empty", "", "Stream read error"},
                    BadStreamCase{"TextCutShort", ShippedStream.substr(0, 29), "Stream read error"},
                    BadStreamCase{"HugeCountWithoutData", "\x02\x01\xFF\xFF\xFF\xFF"s,
                                  "Stream read error"}),
    [](const auto& info) { return info.param.name; });

TEST(ConstantsResource, HoldsTheDesignedVersionCaption)
{
    const auto stream = FindProgramResource("DKLANG_CONSTS");
    ASSERT_TRUE(stream);
    EXPECT_EQ(std::string(*stream), ShippedStream);
}

} // namespace

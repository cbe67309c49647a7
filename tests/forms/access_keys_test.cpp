#include "forms/menus.h"

#include <gtest/gtest.h>

namespace {

struct AccessKeyCase
{
    const char* name;
    QStringList captions;
    QStringList marked;
};

class AccessKeys : public ::testing::TestWithParam<AccessKeyCase>
{
};

TEST_P(AccessKeys, MarksTheExpectedCharacters)
{
    EXPECT_EQ(AssignAccessKeys(GetParam().captions), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessKeys,
    ::testing::Values(
        AccessKeyCase{"DesignedBar", {"Soubor", "Jazyk", "Info"}, {"&Soubor", "&Jazyk", "&Info"}},
        AccessKeyCase{"DesignedFileMenu", {"Konec"}, {"&Konec"}},
        AccessKeyCase{"DesignedLanguageMenuSkipsLetterWithoutKey",
                      {"Čeština", "English"},
                      {"Č&eština", "E&nglish"}},
        AccessKeyCase{"OwnMarkKept", {"File", "E&xit"}, {"&File", "E&xit"}},
        AccessKeyCase{
            "OwnMarkTakesItsKeyBeforeEarlierUnmarkedItems", {"Save", "&Send"}, {"S&ave", "&Send"}},
        AccessKeyCase{"DoubleAmpersandIsNoMark", {"A&&B", "&&x"}, {"&A&&B", "&&&x"}},
        AccessKeyCase{
            "MarkOnCharacterWithoutKeyStaysAndTakesNone", {"&Čas", "Cas"}, {"&Čas", "&Cas"}},
        AccessKeyCase{
            "MarkOnTakenKeyRemovedThenChosenAgain", {"&Open", "&Other"}, {"&Open", "O&ther"}},
        AccessKeyCase{"LastMarkCounts", {"&a&b", "ab"}, {"&a&b", "&ab"}},
        AccessKeyCase{"ItemWithoutFreeKeyStaysUnmarked", {"A", "A"}, {"&A", "A"}},
        AccessKeyCase{"RetryWithFailedItemFirstMarksMore", {"ab", "a"}, {"a&b", "&a"}},
        AccessKeyCase{"DigitsAreKeys", {"1st", "2nd", "-x"}, {"&1st", "&2nd", "-&x"}},
        AccessKeyCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

#include "forms/menus.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct AccessKeyCase
{
    const char* name;
    std::vector<std::u16string> captions;
    std::vector<std::u16string> marked;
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
        AccessKeyCase{
            "DesignedBar", {u"Soubor", u"Jazyk", u"Info"}, {u"&Soubor", u"&Jazyk", u"&Info"}},
        AccessKeyCase{"DesignedFileMenu", {u"Konec"}, {u"&Konec"}},
        AccessKeyCase{"DesignedLanguageMenuSkipsLetterWithoutKey",
                      {u"Čeština", u"English"},
                      {u"Č&eština", u"E&nglish"}},
        AccessKeyCase{"OwnMarkKept", {u"File", u"E&xit"}, {u"&File", u"E&xit"}},
        AccessKeyCase{"OwnMarkTakesItsKeyBeforeEarlierUnmarkedItems",
                      {u"Save", u"&Send"},
                      {u"S&ave", u"&Send"}},
        AccessKeyCase{"DoubleAmpersandIsNoMark", {u"A&&B", u"&&x"}, {u"&A&&B", u"&&&x"}},
        AccessKeyCase{
            "MarkOnCharacterWithoutKeyStaysAndTakesNone", {u"&Čas", u"Cas"}, {u"&Čas", u"&Cas"}},
        AccessKeyCase{
            "MarkOnTakenKeyRemovedThenChosenAgain", {u"&Open", u"&Other"}, {u"&Open", u"O&ther"}},
        AccessKeyCase{"LastMarkCounts", {u"&a&b", u"ab"}, {u"&a&b", u"&ab"}},
        AccessKeyCase{"ItemWithoutFreeKeyStaysUnmarked", {u"A", u"A"}, {u"&A", u"A"}},
        AccessKeyCase{"RetryWithFailedItemFirstMarksMore", {u"ab", u"a"}, {u"a&b", u"&a"}},
        AccessKeyCase{
            "EarliestAttemptThatMarksTheMostWins", {u"A", u"A", u"B"}, {u"&A", u"A", u"&B"}},
        AccessKeyCase{"DigitsAreKeys", {u"1st", u"2nd", u"-x"}, {u"&1st", u"&2nd", u"-&x"}},
        AccessKeyCase{"Empty", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

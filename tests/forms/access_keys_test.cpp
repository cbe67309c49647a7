/*
 * Checks how menu captions get access keys: a table of cases for AssignAccessKeys from
 * forms/menus.h, random menus on which it must match a reference kept in this file, and one very
 * long menu. The reference lets each item's own "&" mark take its key first. It then marks the
 * first free key of each unmarked item in menu order, and retries with the failed items moved to
 * the front. The attempt that marks the most items wins, the earliest on a tie.
 */
#include "forms/menus.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// One table row: the name becomes the test's name, and marked is what the captions must become,
// item for item.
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
    // Unqualified, this calls the function under test; reference::AssignAccessKeys is declared
    // further down.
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

// The key choice as first written, trying every order in full: the reference the faster one
// must agree with.
namespace reference {

// Only ASCII digits and letters are keys; anything else, such as "Č", "é" or "-", maps to 0 in
// KeyOf and can neither take nor block a key.
constexpr std::u16string_view Keys = u"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

char16_t KeyOf(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    return Keys.find(c) == std::u16string_view::npos ? 0 : c;
}

// Gives the character after the last lone "&", or -1 if there is none. "&&" is skipped as a pair
// and a final "&" has nothing after it, so "&a&b" gives 3 and "Ends&" gives -1.
std::ptrdiff_t MarkedPosition(std::u16string_view caption)
{
    std::ptrdiff_t marked = -1;
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            marked = std::ptrdiff_t(i + 1);
        ++i;
    }
    return marked;
}

struct Attempt
{
    std::vector<std::size_t> order;
    std::vector<std::size_t> failed;
    std::vector<std::u16string> captions;
    std::size_t markedCount = 0;
};

// Marks each listed caption, in the given order, before its first character whose key is still
// free. Characters right after an "&" are skipped, so "&&x" becomes "&&&x". Works on its own copy
// of all captions and records the items that found no key.
Attempt TryOrder(const std::vector<std::size_t>& order, const std::set<char16_t>& takenBefore,
                 const std::vector<std::u16string>& captions)
{
    Attempt attempt{order, {}, captions, 0};
    std::set<char16_t> taken = takenBefore;
    for (std::size_t index : order) {
        std::u16string& caption = attempt.captions[index];
        bool found = false;
        for (std::size_t i = 0; i < caption.size() && !found; ++i) {
            if (caption[i] == u'&') {
                ++i;
                continue;
            }
            const char16_t key = KeyOf(caption[i]);
            if (key != 0 && taken.insert(key).second) {
                caption.insert(i, 1, u'&');
                found = true;
            }
        }
        if (found)
            ++attempt.markedCount;
        else
            attempt.failed.push_back(index);
    }
    return attempt;
}

std::vector<std::u16string> AssignAccessKeys(const std::vector<std::u16string>& captions)
{
    std::vector<std::u16string> result = captions;
    std::set<char16_t> taken;
    std::vector<std::size_t> unmarked;
    // First pass over own marks: a mark on a character without a key stays but takes nothing. A
    // mark whose key an earlier item already holds is erased, so in {"&Open", "&Other"} the second
    // item loses its mark and later gets "O&ther".
    for (std::size_t index = 0; index < result.size(); ++index) {
        std::u16string& caption = result[index];
        const std::ptrdiff_t marked = MarkedPosition(caption);
        if (marked < 0) {
            unmarked.push_back(index);
            continue;
        }
        const char16_t key = KeyOf(caption[std::size_t(marked)]);
        if (key == 0)
            continue;
        if (!taken.insert(key).second) {
            caption.erase(std::size_t(marked - 1), 1);
            unmarked.push_back(index);
        }
    }
    if (unmarked.empty())
        return result;

    // Every own mark has taken its key before any unmarked item is tried, so "&Send" keeps S even
    // below an unmarked "Save".
    Attempt best = TryOrder(unmarked, taken, result);
    Attempt last = best;
    // Each retry puts the last attempt's failures first, then the rest in their last order, at
    // most once per unmarked item. Trace {"ab", "a"}: order 0,1 gives "&ab" and item 1 fails;
    // order 1,0 gives "&a" and "a&b", two beats one. Only a strictly greater count replaces best,
    // so a tie keeps the earlier attempt.
    for (std::size_t retry = 0; retry < unmarked.size() && !last.failed.empty(); ++retry) {
        std::vector<std::size_t> order = last.failed;
        for (std::size_t index : last.order)
            if (std::find(last.failed.begin(), last.failed.end(), index) == last.failed.end())
                order.push_back(index);
        last = TryOrder(order, taken, result);
        if (last.markedCount > best.markedCount)
            best = last;
    }
    for (std::size_t index : unmarked)
        result[index] = best.captions[index];
    return result;
}

} // namespace reference

// Random menus of up to 100 items, the captions short and drawn from few characters so that
// keys collide, retries run and the marks of every kind meet: own marks, "&&", a trailing "&",
// letters without a key.
TEST(AccessKeys, AgreeWithTheReferenceOnRandomMenus)
{
    // The fixed seed gives the same 3000 menus on each run, so the menu index in a failure can be
    // replayed.
    std::mt19937 random(20261217);
    const std::u16string alphabets[] = {u"ab", u"abcAB1", u"abcdefghijklmnopqrstuvwxyz0123456789",
                                        u"ab&Č", u"xyzXYZ&&&-é"};
    for (int menu = 0; menu < 3000; ++menu) {
        const std::u16string& alphabet = alphabets[menu % std::size(alphabets)];
        std::vector<std::u16string> captions(random() % 101);
        for (std::u16string& caption : captions) {
            caption.resize(random() % 6);
            for (char16_t& c : caption)
                c = alphabet[random() % alphabet.size()];
        }
        ASSERT_EQ(AssignAccessKeys(captions), reference::AssignAccessKeys(captions))
            << "menu " << menu << " of " << captions.size() << " items";
    }
}

// Thousands of items: the one item holding a rarer key gets it, however far down it stands.
TEST(AccessKeys, ManyItemsStillFindEveryKeyThatCanBeHad)
{
    // Trace: item 0 takes A, and items 1 to 19998 find A taken and no other key. The last item
    // finds A taken and takes Z. With only A and Z to be had, no order marks more than these two.
    std::vector<std::u16string> captions(20000, u"Aa");
    captions.back() = u"aZ";
    const std::vector<std::u16string> marked = AssignAccessKeys(captions);
    EXPECT_EQ(marked.front(), u"&Aa");
    EXPECT_EQ(marked.back(), u"a&Z");
    EXPECT_EQ(std::count(marked.begin(), marked.end(), u"Aa"), 20000 - 2);
}

} // namespace

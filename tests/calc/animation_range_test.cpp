/*
 * Tests the two calc mappings against tables and against each other: ComputeAnimationRange gives
 * an animation's first and last index positions from its number and class, and
 * ComputeAnimationAtPosition gives a position's owner and 1-based place. The tables fix runs of
 * 110, 65 and 175 positions for classes 0, 1 and 2, starting at positions 0, 22000 and 35000 with
 * numbers 0, 200 and 400. A sweep then checks that the second inverts the first.
 */
#include "calc/animation_range.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>

// gtest uses this PrintTo to show a failing TAnimationEntry as number, class and place.
void PrintTo(const TAnimationEntry& entry, std::ostream* out)
{
    *out << "animation " << entry.Number << " of class " << entry.AnimationType << ", place "
         << entry.Place;
}

namespace {

// Only First and Last of the expected range are compared.
struct RangeCase
{
    const char* name;
    std::int32_t number;
    TAnimationType type;
    TAnimationRange expected;
};

class ComputeAnimationRangeTest : public testing::TestWithParam<RangeCase>
{
};

TEST_P(ComputeAnimationRangeTest, GivesFirstAndLastPosition)
{
    const RangeCase& c = GetParam();
    const TAnimationRange range = ComputeAnimationRange(c.number, c.type);
    EXPECT_EQ(range.First, c.expected.First);
    EXPECT_EQ(range.Last, c.expected.Last);
}

constexpr std::int32_t minInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();

// A run starts at its class's first position plus (number minus the class's first number) times
// the run length: low 201 gives 22000 + 1 * 65 = 22065, and low 0 gives 22000 - 200 * 65 = 9000. A
// number outside its class is not refused, hence human 0 at -35000, and a class outside 0..2 gives
// {0, 0}. 9999 and -999 are the four-character extremes of the main window's box, and maxInt * 110
// wraps to -110, giving -110..-1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeAnimationRangeTest,
    testing::Values(RangeCase{"HighFirst", 0, 0, {0, 109}},
                    RangeCase{"HighSecond", 1, 0, {110, 219}},
                    RangeCase{"HighLast", 199, 0, {21890, 21999}},
                    RangeCase{"LowFirst", 200, 1, {22000, 22064}},
                    RangeCase{"LowSecond", 201, 1, {22065, 22129}},
                    RangeCase{"LowLast", 399, 1, {34935, 34999}},
                    RangeCase{"HumanFirst", 400, 2, {35000, 35174}},
                    RangeCase{"HumanSecond", 401, 2, {35175, 35349}},
                    RangeCase{"LowBelowItsClass", 0, 1, {9000, 9064}},
                    RangeCase{"HumanBelowItsClassNegative", 0, 2, {-35000, -34826}},
                    RangeCase{"HumanJustBelowZero", 199, 2, {-175, -1}},
                    RangeCase{"HighLargestTypable", 9999, 0, {1099890, 1099999}},
                    RangeCase{"LowLargestTypable", 9999, 1, {658935, 658999}},
                    RangeCase{"HumanLargestTypable", 9999, 2, {1714825, 1714999}},
                    RangeCase{"HumanSmallestPastable", -999, 2, {-209825, -209651}},
                    RangeCase{"NoClass", 1234, -1, {0, 0}},
                    RangeCase{"NoClassNegative", -5, -1, {0, 0}},
                    RangeCase{"ClassWithoutConstants", 7, 3, {0, 0}},
                    RangeCase{"NegativeClassBelowNone", 7, -2, {0, 0}},
                    // Beyond 32 bits the arithmetic wraps instead of being undefined.
                    RangeCase{"HighMaxWraps", maxInt, 0, {-110, -1}},
                    RangeCase{"HighMinWraps", minInt, 0, {0, 109}},
                    RangeCase{"HumanMinWraps", minInt, 2, {2147448648, 2147448822}},
                    RangeCase{"HumanNearMaxWraps", maxInt - 1, 2, {2147448298, 2147448472}}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A row holds a position and the entry expected, or nullopt when no animation owns it.
struct PositionCase
{
    const char* name;
    std::int32_t position;
    std::optional<TAnimationEntry> expected;
};

class ComputeAnimationAtPositionTest : public testing::TestWithParam<PositionCase>
{
};

TEST_P(ComputeAnimationAtPositionTest, GivesTheOwnerAndThePlace)
{
    EXPECT_EQ(ComputeAnimationAtPosition(GetParam().position), GetParam().expected);
}

constexpr std::optional<TAnimationEntry> None = std::nullopt;

// Entries read number, class, place: 22064 is 64 past 22000, inside the first 65-long low run, so
// it is place 65 of animation 200. Negative positions have no owner, and above 35000 the human
// runs go on up to the largest int.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, ComputeAnimationAtPositionTest,
    testing::Values(PositionCase{"Zero", 0, TAnimationEntry{0, 0, 1}},
                    PositionCase{"EndOfTheFirstHighRun", 109, TAnimationEntry{0, 0, 110}},
                    PositionCase{"SecondHighRun", 110, TAnimationEntry{1, 0, 1}},
                    PositionCase{"LastHighPosition", 21999, TAnimationEntry{199, 0, 110}},
                    PositionCase{"FirstLowPosition", 22000, TAnimationEntry{200, 1, 1}},
                    PositionCase{"EndOfTheFirstLowRun", 22064, TAnimationEntry{200, 1, 65}},
                    PositionCase{"SecondLowRun", 22065, TAnimationEntry{201, 1, 1}},
                    PositionCase{"LastLowPosition", 34999, TAnimationEntry{399, 1, 65}},
                    PositionCase{"FirstHumanPosition", 35000, TAnimationEntry{400, 2, 1}},
                    PositionCase{"EndOfTheFirstHumanRun", 35174, TAnimationEntry{400, 2, 175}},
                    PositionCase{"SecondHumanRun", 35175, TAnimationEntry{401, 2, 1}},
                    PositionCase{"LastOfTheLargestTypableNumber", 1714999,
                                 TAnimationEntry{9999, 2, 175}},
                    PositionCase{"MinusOneIsNobodys", -1, None},
                    PositionCase{"SmallestIsNobodys", minInt, None},
                    // 2147483647 - 35000 = 12271135 * 175 + 22.
                    PositionCase{"Largest", maxInt, TAnimationEntry{12271535, 2, 23}}),
    [](const testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

// Every position of a long stretch, so that no run is missed or counted twice: each lies inside
// the range of the animation found, at the place found.
TEST(ComputeAnimationAtPosition, EveryPositionLiesInItsAnimationsRangeAtItsPlace)
{
    // At most ten failures are reported, so a broken mapping shows a sample instead of flooding
    // the log.
    int failures = 0;
    // Two million passes 1714999, the last position of the largest typable number, so every run
    // the main window can show is covered.
    for (std::int32_t position = 0; position <= 2'000'000 && failures < 10; ++position) {
        const std::optional<TAnimationEntry> entry = ComputeAnimationAtPosition(position);
        if (!entry) {
            ADD_FAILURE() << position << " belongs to no animation";
            ++failures;
            continue;
        }
        // Place is 1-based, so First + Place - 1 must give the position back.
        const TAnimationRange range = ComputeAnimationRange(entry->Number, entry->AnimationType);
        if (position < range.First || position > range.Last ||
            range.First + entry->Place - 1 != position) {
            ADD_FAILURE() << position << ": " << testing::PrintToString(*entry) << ", runs "
                          << range.First << ".." << range.Last;
            ++failures;
        }
    }
}

} // namespace

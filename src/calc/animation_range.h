#pragma once

#include <cstdint>

// The animation class, as the index of the main window's radio group.
using TAnimationType = std::int32_t;

inline constexpr TAnimationType atHighDetail = 0;
inline constexpr TAnimationType atLowDetail = 1;
inline constexpr TAnimationType atHumanAndEquipment = 2;
inline constexpr TAnimationType atNone = -1;

// First and last position (inclusive) of one animation's run in the game's animation index.
struct TAnimationRange
{
    std::int32_t First = 0;
    std::int32_t Last = 0;

    friend bool operator==(const TAnimationRange&, const TAnimationRange&) = default;
};

// Never fails. A number outside its class's range yields a run by the same formula, with
// nothing clamped; beyond what 32 bits hold the arithmetic wraps as two's complement does.
// No class (-1), and any index without constants of its own, yields 0 and 0.
TAnimationRange ComputeAnimationRange(std::int32_t number, TAnimationType animationType);

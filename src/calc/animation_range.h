#pragma once

#include <cstdint>
#include <optional>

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

// The animation that owns one index position, and the entry's place in its run, counted from 1.
struct TAnimationEntry
{
    std::int32_t Number = 0;
    TAnimationType AnimationType = atNone;
    std::int32_t Place = 0;

    friend bool operator==(const TAnimationEntry&, const TAnimationEntry&) = default;
};

// The way back from ComputeAnimationRange: the classes' runs join without a gap, so every
// position from 0 up belongs to exactly one animation, and ComputeAnimationRange of the number
// and class found holds the position at that place. A negative position belongs to none. Never
// fails and does not overflow for any 32-bit position.
std::optional<TAnimationEntry> ComputeAnimationAtPosition(std::int32_t position);

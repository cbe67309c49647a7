#include "calc/animation_range.h"

#include <array>

namespace {

struct AnimationClass
{
    std::int32_t firstNumber;
    std::int32_t firstPosition;
    std::int32_t entriesPerAnimation;
};

// The three classes' runs join without a gap: 0..21999, 22000..34999, then from 35000 on.
constexpr std::array<AnimationClass, 3> animationClasses{{
    {0, 0, 110},
    {200, 22000, 65},
    {400, 35000, 175},
}};

// Unsigned arithmetic wraps by definition; converting back is modular since C++20.
constexpr std::int32_t Wrap(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}

} // namespace

TAnimationRange ComputeAnimationRange(std::int32_t number, TAnimationType animationType)
{
    if (animationType < 0 || animationType >= static_cast<TAnimationType>(animationClasses.size()))
        return {};
    const AnimationClass& c = animationClasses[static_cast<std::size_t>(animationType)];
    const std::uint32_t first =
        (static_cast<std::uint32_t>(number) - std::uint32_t(c.firstNumber)) *
            std::uint32_t(c.entriesPerAnimation) +
        std::uint32_t(c.firstPosition);
    const std::uint32_t last = first + std::uint32_t(c.entriesPerAnimation - 1);
    return {Wrap(first), Wrap(last)};
}

std::optional<TAnimationEntry> ComputeAnimationAtPosition(std::int32_t position)
{
    if (position < 0)
        return std::nullopt;
    // The last class whose runs begin at or before the position owns it; each later class
    // begins where the one before it ends.
    TAnimationType type = atHighDetail;
    while (type + 1 < static_cast<TAnimationType>(animationClasses.size()) &&
           position >= animationClasses[static_cast<std::size_t>(type + 1)].firstPosition)
        ++type;
    const AnimationClass& c = animationClasses[static_cast<std::size_t>(type)];
    // Both are non-negative and no larger than the position, so nothing can overflow.
    const std::int32_t offset = position - c.firstPosition;
    return TAnimationEntry{.Number = c.firstNumber + offset / c.entriesPerAnimation,
                           .AnimationType = type,
                           .Place = offset % c.entriesPerAnimation + 1};
}

#pragma once
// The easing curves a tween can follow: Linear, then ten families of four variants
// (In, Out, InOut, OutIn). A member's value is 1 + 4 x family + variant, so the
// numbers in level data stay put when a name is looked up.

#include <cstdint>

enum class Ease : int32_t {
    Linear = 0,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseOutInQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseOutInCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseOutInQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
    EaseOutInQuint,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseOutInSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInOutExpo,
    EaseOutInExpo,
    EaseInCirc,
    EaseOutCirc,
    EaseInOutCirc,
    EaseOutInCirc,
    EaseInElastic,
    EaseOutElastic,
    EaseInOutElastic,
    EaseOutInElastic,
    EaseInBack,
    EaseOutBack,
    EaseInOutBack,
    EaseOutInBack,
    EaseInBounce,
    EaseOutBounce,
    EaseInOutBounce,
    EaseOutInBounce,
};

inline constexpr int kEaseCount = 41;

// Whether `ease` names one of the 41 curves (level data may hold any integer).
inline bool isKnownEase(Ease ease) {
    const auto value = static_cast<int32_t>(ease);
    return value >= 0 && value < kEaseCount;
}

#pragma once
// The easing functions behind every tween, each (t, b, c, d) -> value with t the
// elapsed time, b the begin value, c the change (end - begin) and d the duration,
// t and d in the same unit. Nothing clamps t: outside 0..d a curve extrapolates.
// A duration of 0 divides by zero and usually gives NaN.

#include <array>

#include "engine/core/Math.h"
#include "level/Ease.h"

class Equations {
public:
    using EaseDelegate = float (*)(float t, float b, float c, float d);

    // Entry i is the function of Ease value i; entry 0 is EaseNone.
    static const std::array<EaseDelegate, kEaseCount> methods;

    // methods[ease](t, b, c, d) as computed, NaN included. `ease` must be known.
    static float ChangeFloat(float t, float b, float c, float d, Ease ease);
    // The curve per component with the same t and d; a component that comes out
    // NaN is 0, so a broken tween parks at the origin instead of poisoning a pose.
    static engine::Vec3 ChangeVector(float t, const engine::Vec3& b, const engine::Vec3& c, float d,
                                     Ease ease);

    static float EaseNone(float t, float b, float c, float d);
    static float EaseInQuad(float t, float b, float c, float d);
    static float EaseOutQuad(float t, float b, float c, float d);
    static float EaseInOutQuad(float t, float b, float c, float d);
    static float EaseOutInQuad(float t, float b, float c, float d);
    static float EaseInCubic(float t, float b, float c, float d);
    static float EaseOutCubic(float t, float b, float c, float d);
    static float EaseInOutCubic(float t, float b, float c, float d);
    static float EaseOutInCubic(float t, float b, float c, float d);
    static float EaseInQuart(float t, float b, float c, float d);
    static float EaseOutQuart(float t, float b, float c, float d);
    static float EaseInOutQuart(float t, float b, float c, float d);
    static float EaseOutInQuart(float t, float b, float c, float d);
    static float EaseInQuint(float t, float b, float c, float d);
    static float EaseOutQuint(float t, float b, float c, float d);
    static float EaseInOutQuint(float t, float b, float c, float d);
    static float EaseOutInQuint(float t, float b, float c, float d);
    static float EaseInSine(float t, float b, float c, float d);
    static float EaseOutSine(float t, float b, float c, float d);
    static float EaseInOutSine(float t, float b, float c, float d);
    static float EaseOutInSine(float t, float b, float c, float d);
    static float EaseInExpo(float t, float b, float c, float d);
    static float EaseOutExpo(float t, float b, float c, float d);
    static float EaseInOutExpo(float t, float b, float c, float d);
    static float EaseOutInExpo(float t, float b, float c, float d);
    static float EaseInCirc(float t, float b, float c, float d);
    static float EaseOutCirc(float t, float b, float c, float d);
    static float EaseInOutCirc(float t, float b, float c, float d);
    static float EaseOutInCirc(float t, float b, float c, float d);
    static float EaseInElastic(float t, float b, float c, float d);
    static float EaseOutElastic(float t, float b, float c, float d);
    static float EaseInOutElastic(float t, float b, float c, float d);
    static float EaseOutInElastic(float t, float b, float c, float d);
    static float EaseInBack(float t, float b, float c, float d);
    static float EaseOutBack(float t, float b, float c, float d);
    static float EaseInOutBack(float t, float b, float c, float d);
    static float EaseOutInBack(float t, float b, float c, float d);
    static float EaseInBounce(float t, float b, float c, float d);
    static float EaseOutBounce(float t, float b, float c, float d);
    static float EaseInOutBounce(float t, float b, float c, float d);
    static float EaseOutInBounce(float t, float b, float c, float d);
};

/*
 * Turns an elapsed time into a value along a chosen curve. ChangeFloat and ChangeVector use the
 * Ease value as an index into the methods table and call the function found there. The curves
 * mostly reduce t to a fraction of d, shape it, scale it by c and add b; the OutIn ones go through
 * outIn, which plays two other curves of the family one after the other. Nothing is stored between
 * calls, so a tween can be sampled at any time and in any order.
 */
#include "level/Equations.h"

#include <cmath>

namespace {

// Single precision on purpose: the curves have always been evaluated in float, and
// the ends of Sine land where they always have.
constexpr float kHalfPi = 1.57079633f;
constexpr float kTwoPi = 6.28318531f;
// Sets how far the Back curves swing past an end: with 1.70158 EaseInBack dips to about 10 % of
// the change below b, near t = 0.42 d.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = 2.5949095f;  // 1.70158 x 1.525

float power(float base, float exponent) { return std::pow(base, exponent); }

// Both halves of an OutIn curve: the family's Out over the first half of the time
// and the first half of the change, its In over the rest.
float outIn(Equations::EaseDelegate out, Equations::EaseDelegate in, float t, float b, float c,
            float d) {
    // Doubling the time gives each half a full 0..d run. With b = 0, c = 100, d = 10, t = 2 calls
    // out(4, 0, 50, 10) and t = 7 calls in(4, 50, 50, 10).
    if (t < d / 2.0f) return out(t * 2.0f, b, c / 2.0f, d);
    return in(t * 2.0f - d, b + c / 2.0f, c / 2.0f, d);
}

}  // namespace

// The order must match the Ease enumerators, because the value is the index: EaseOutCubic is 1 + 4
// x 1 + 1 = 6, and so is its place here. The functions share one signature, so a swapped pair
// still compiles and plays the wrong curve.
const std::array<Equations::EaseDelegate, kEaseCount> Equations::methods = {
    &EaseNone,        &EaseInQuad,       &EaseOutQuad,      &EaseInOutQuad,  &EaseOutInQuad,
    &EaseInCubic,     &EaseOutCubic,     &EaseInOutCubic,   &EaseOutInCubic, &EaseInQuart,
    &EaseOutQuart,    &EaseInOutQuart,   &EaseOutInQuart,   &EaseInQuint,    &EaseOutQuint,
    &EaseInOutQuint,  &EaseOutInQuint,   &EaseInSine,       &EaseOutSine,    &EaseInOutSine,
    &EaseOutInSine,   &EaseInExpo,       &EaseOutExpo,      &EaseInOutExpo,  &EaseOutInExpo,
    &EaseInCirc,      &EaseOutCirc,      &EaseInOutCirc,    &EaseOutInCirc,  &EaseInElastic,
    &EaseOutElastic,  &EaseInOutElastic, &EaseOutInElastic, &EaseInBack,     &EaseOutBack,
    &EaseInOutBack,   &EaseOutInBack,    &EaseInBounce,     &EaseOutBounce,  &EaseInOutBounce,
    &EaseOutInBounce,
};

float Equations::ChangeFloat(float t, float b, float c, float d, Ease ease) {
    // The index is not checked; a value outside 0..40 reads beyond the table, so level data has to
    // pass isKnownEase first.
    return methods[static_cast<size_t>(ease)](t, b, c, d);
}

engine::Vec3 Equations::ChangeVector(float t, const engine::Vec3& b, const engine::Vec3& c, float d,
                                     Ease ease) {
    const EaseDelegate curve = methods[static_cast<size_t>(ease)];
    engine::Vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        const float value = curve(t, b[axis], c[axis], d);
        // Only NaN is replaced. An infinite result, such as EaseNone with t = 1, c = 2 and d = 0,
        // goes through unchanged.
        result[axis] = std::isnan(value) ? 0.0f : value;
    }
    return result;
}

float Equations::EaseNone(float t, float b, float c, float d) { return c * t / d + b; }

float Equations::EaseInQuad(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}
float Equations::EaseOutQuad(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2.0f) + b;
}
float Equations::EaseInOutQuad(float t, float b, float c, float d) {
    // Time now runs 0..2, so each half of an InOut curve spans 1 and the switch falls at 1. A
    // quarter of the way in, t is 0.5 and the value is c / 8 above b.
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}
float Equations::EaseOutInQuad(float t, float b, float c, float d) {
    return outIn(&EaseOutQuad, &EaseInQuad, t, b, c, d);
}

float Equations::EaseInCubic(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t + b;
}
float Equations::EaseOutCubic(float t, float b, float c, float d) {
    // Runs from -1 to 0, so the cube climbs from -1 to 0 and the added 1 lifts it to 0..1; halfway
    // gives 1 - 0.125 = 0.875 of the change.
    t = t / d - 1.0f;
    return c * (t * t * t + 1.0f) + b;
}
float Equations::EaseInOutCubic(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t + b;
    // Shifts the second half to -1..0. At the switch the bracket is -1 + 2 = 1, giving c / 2,
    // which is where the first half ends.
    t -= 2.0f;
    return c / 2.0f * (t * t * t + 2.0f) + b;
}
float Equations::EaseOutInCubic(float t, float b, float c, float d) {
    return outIn(&EaseOutCubic, &EaseInCubic, t, b, c, d);
}

float Equations::EaseInQuart(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t + b;
}
float Equations::EaseOutQuart(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    // An even power loses the sign of t, so the term falls from 1 to 0 and has to be negated,
    // unlike in the cubic and quintic Out curves.
    return -c * (t * t * t * t - 1.0f) + b;
}
float Equations::EaseInOutQuart(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t + b;
    t -= 2.0f;
    return -c / 2.0f * (t * t * t * t - 2.0f) + b;
}
float Equations::EaseOutInQuart(float t, float b, float c, float d) {
    return outIn(&EaseOutQuart, &EaseInQuart, t, b, c, d);
}

float Equations::EaseInQuint(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}
float Equations::EaseOutQuint(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}
float Equations::EaseInOutQuint(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}
float Equations::EaseOutInQuint(float t, float b, float c, float d) {
    return outIn(&EaseOutQuint, &EaseInQuint, t, b, c, d);
}

float Equations::EaseInSine(float t, float b, float c, float d) {
    return -c * std::cos(t / d * kHalfPi) + c + b;
}
float Equations::EaseOutSine(float t, float b, float c, float d) {
    return c * std::sin(t / d * kHalfPi) + b;
}
float Equations::EaseInOutSine(float t, float b, float c, float d) {
    // Half a turn takes the cosine from 1 to -1, so the bracket goes from 0 to -2 and the value
    // from b to b + c.
    return -c / 2.0f * (std::cos(kTwoPi / 2.0f * t / d) - 1.0f) + b;
}
float Equations::EaseOutInSine(float t, float b, float c, float d) {
    return outIn(&EaseOutSine, &EaseInSine, t, b, c, d);
}

// The Expo curves never quite reach their ends, so each carries a small correction
// that makes it meet them; the In curve still stops 0.1 % short at t = d.
float Equations::EaseInExpo(float t, float b, float c, float d) {
    // The formula alone would start slightly below b: 2^-10 is about 0.000977, less than the 0.001
    // taken off.
    if (t == 0.0f) return b;
    return c * power(2.0f, 10.0f * (t / d - 1.0f)) + b - c * 0.001f;
}
float Equations::EaseOutExpo(float t, float b, float c, float d) {
    // Without this exact end the factor 1.001 would leave the value about 0.002 % of the change
    // beyond b + c.
    if (t == d) return b + c;
    return c * 1.001f * (-power(2.0f, -10.0f * t / d) + 1.0f) + b;
}
float Equations::EaseInOutExpo(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    // Both end tests need the raw t, so they come before it is rescaled to 0..2.
    if (t == d) return b + c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * power(2.0f, 10.0f * (t - 1.0f)) + b - c * 0.0005f;
    return c / 2.0f * 1.0005f * (-power(2.0f, -10.0f * (t - 1.0f)) + 2.0f) + b;
}
float Equations::EaseOutInExpo(float t, float b, float c, float d) {
    // The second half is EaseInExpo over half the change, so at t = d this curve ends 0.05 % of c
    // short.
    return outIn(&EaseOutExpo, &EaseInExpo, t, b, c, d);
}

float Equations::EaseInCirc(float t, float b, float c, float d) {
    t /= d;
    // Past t = d the root's argument turns negative and the result is NaN, which ChangeVector
    // makes 0 and ChangeFloat hands back as it is.
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}
float Equations::EaseOutCirc(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}
float Equations::EaseInOutCirc(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}
float Equations::EaseOutInCirc(float t, float b, float c, float d) {
    return outIn(&EaseOutCirc, &EaseInCirc, t, b, c, d);
}

// Elastic swings with an amplitude of the whole change and a period of 0.3 of the
// duration (0.45 for InOut), a quarter period out of phase.
float Equations::EaseInElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    // The duration cancels out of the sine, whose argument is (t / 0.3 - 0.25) turns, so a longer
    // tween has the same number of swings, only slower.
    const float period = d * 0.3f;
    const float phase = period / 4.0f;
    t -= 1.0f;
    return -(c * power(2.0f, 10.0f * t) * std::sin((t * d - phase) * kTwoPi / period)) + b;
}
float Equations::EaseOutElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    // The decaying swing is still about 0.0005 c away from the end here, so the exact end value is
    // returned instead.
    if (t == 1.0f) return b + c;
    const float period = d * 0.3f;
    const float phase = period / 4.0f;
    return c * power(2.0f, -10.0f * t) * std::sin((t * d - phase) * kTwoPi / period) + c + b;
}
float Equations::EaseInOutElastic(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d / 2.0f;
    // The end is 2 and not 1, because t was divided by half the duration.
    if (t == 2.0f) return b + c;
    const float period = d * (0.3f * 1.5f);
    const float phase = period / 4.0f;
    t -= 1.0f;
    if (t < 0.0f) {
        return -0.5f * (c * power(2.0f, 10.0f * t) * std::sin((t * d - phase) * kTwoPi / period)) +
               b;
    }
    // At the middle t is 0 and the sine is -1, so this gives c - c / 2; the first half arrives at
    // the same c / 2.
    return c * power(2.0f, -10.0f * t) * std::sin((t * d - phase) * kTwoPi / period) * 0.5f + c + b;
}
float Equations::EaseOutInElastic(float t, float b, float c, float d) {
    return outIn(&EaseOutElastic, &EaseInElastic, t, b, c, d);
}

float Equations::EaseInBack(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t /= d;
    return c * t * t * ((s + 1.0f) * t - s) + b;
}
float Equations::EaseOutBack(float t, float b, float c, float d) {
    const float s = kBackOvershoot;
    t = t / d - 1.0f;
    return c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + b;
}
float Equations::EaseInOutBack(float t, float b, float c, float d) {
    // Each half carries only half the change, so the larger constant is what keeps the swing at
    // about 10 % of the whole c.
    const float s = kBackInOutOvershoot;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}
float Equations::EaseOutInBack(float t, float b, float c, float d) {
    return outIn(&EaseOutBack, &EaseInBack, t, b, c, d);
}

float Equations::EaseInBounce(float t, float b, float c, float d) {
    // The Out curve played backwards and turned over. It is called with a begin value of 0 and b
    // is added once at the end, so b is not subtracted along with the curve.
    return c - EaseOutBounce(d - t, 0.0f, c, d) + b;
}
float Equations::EaseOutBounce(float t, float b, float c, float d) {
    // Four parabolas, each reaching 1 where it meets the next. The factor 7.5625 is 2.75 squared,
    // so the first arrives at 1 when t = 1 / 2.75. The later ones are centred between their
    // limits, and their added constants are the low points: 0.75, 0.9375 and 0.984375. At t = 0.5
    // the second gives 0.015625 + 0.75 = 0.765625.
    t /= d;
    if (t < 1.0f / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}
float Equations::EaseInOutBounce(float t, float b, float c, float d) {
    // Both halves run over the full change from 0 and are then halved; passing b in would halve it
    // too.
    if (t < d / 2.0f) return EaseInBounce(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return EaseOutBounce(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}
float Equations::EaseOutInBounce(float t, float b, float c, float d) {
    return outIn(&EaseOutBounce, &EaseInBounce, t, b, c, d);
}

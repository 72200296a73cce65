// The easing curves, worked out by hand from their formulas: values inside the
// curve for every family, both ends of all 41, the overshoot of Back and Elastic,
// the OutIn midpoints and what a zero duration gives.

#include <gtest/gtest.h>

#include <cmath>

#include "level/Equations.h"

namespace {

struct EaseCase {
    Ease ease;
    float t, b, c, d;
    float expected;
};

// Tolerances cover float rounding of sin, cos, pow and sqrt, nothing more.
constexpr float kTight = 1e-6f;
constexpr float kTrig = 2e-5f;

TEST(EaseCurves, ValuesWorkedOutByHand) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0, 1, 1, 0.5f},
        {Ease::Linear, 1, 2, 4, 2, 4},
        {Ease::EaseInQuad, 0.5f, 0, 1, 1, 0.25f},
        {Ease::EaseInQuad, 1, 2, 4, 2, 3},
        {Ease::EaseOutQuad, 0.5f, 0, 1, 1, 0.75f},
        {Ease::EaseInOutQuad, 0.25f, 0, 1, 1, 0.125f},
        {Ease::EaseInOutQuad, 0.75f, 0, 1, 1, 0.875f},
        {Ease::EaseOutInQuad, 0.25f, 0, 1, 1, 0.375f},
        {Ease::EaseOutInQuad, 0.75f, 0, 1, 1, 0.625f},
        {Ease::EaseInCubic, 0.5f, 0, 1, 1, 0.125f},
        {Ease::EaseOutCubic, 0.5f, 0, 1, 1, 0.875f},
        {Ease::EaseInOutCubic, 0.25f, 0, 1, 1, 0.0625f},
        {Ease::EaseInOutCubic, 0.75f, 0, 1, 1, 0.9375f},
        {Ease::EaseInQuart, 0.5f, 0, 1, 1, 0.0625f},
        {Ease::EaseOutQuart, 0.5f, 0, 1, 1, 0.9375f},
        {Ease::EaseInOutQuart, 0.25f, 0, 1, 1, 0.03125f},
        {Ease::EaseInQuint, 0.5f, 0, 1, 1, 0.03125f},
        {Ease::EaseOutQuint, 0.5f, 0, 1, 1, 0.96875f},
        {Ease::EaseInOutQuint, 0.75f, 0, 1, 1, 0.984375f},
        {Ease::EaseInSine, 0.5f, 0, 1, 1, 0.29289322f},
        {Ease::EaseOutSine, 0.5f, 0, 1, 1, 0.70710678f},
        {Ease::EaseInOutSine, 0.25f, 0, 1, 1, 0.14644661f},
        {Ease::EaseInOutSine, 0.5f, 0, 1, 1, 0.5f},
        {Ease::EaseInExpo, 0.5f, 0, 1, 1, 0.03025f},
        {Ease::EaseOutExpo, 0.5f, 0, 1, 1, 0.96971875f},
        {Ease::EaseInOutExpo, 0.25f, 0, 1, 1, 0.015125f},
        {Ease::EaseInOutExpo, 0.5f, 0, 1, 1, 0.50025f},
        {Ease::EaseInCirc, 0.5f, 0, 1, 1, 0.1339746f},
        {Ease::EaseOutCirc, 0.5f, 0, 1, 1, 0.8660254f},
        {Ease::EaseInOutCirc, 0.25f, 0, 1, 1, 0.0669873f},
        // Elastic: half-way the swing is a sixth of a period past its zero.
        {Ease::EaseInElastic, 0.5f, 0, 1, 1, -0.015625f},
        {Ease::EaseInElastic, 1, 0, 1, 2, -0.015625f},
        {Ease::EaseOutElastic, 0.5f, 0, 1, 1, 1.015625f},
        {Ease::EaseOutElastic, 0.5f, 10, -2, 1, 7.96875f},
        {Ease::EaseInOutElastic, 0.5f, 0, 1, 1, 0.5f},
        // Back undershoots going in and overshoots coming out.
        {Ease::EaseInBack, 0.5f, 0, 1, 1, -0.0876975f},
        {Ease::EaseOutBack, 0.5f, 0, 1, 1, 1.0876975f},
        {Ease::EaseInOutBack, 0.25f, 0, 1, 1, -0.09968184f},
        {Ease::EaseInOutBack, 0.5f, 0, 1, 1, 0.5f},
        // Bounce: one case on each of the four arcs.
        {Ease::EaseOutBounce, 0.2f, 0, 1, 1, 0.3025f},
        {Ease::EaseOutBounce, 0.5f, 0, 1, 1, 0.765625f},
        {Ease::EaseOutBounce, 0.8f, 0, 1, 1, 0.94f},
        {Ease::EaseOutBounce, 0.95f, 0, 1, 1, 0.98453125f},
        {Ease::EaseInBounce, 0.5f, 0, 1, 1, 0.234375f},
        {Ease::EaseInOutBounce, 0.25f, 0, 1, 1, 0.1171875f},
        {Ease::EaseInOutBounce, 0.75f, 0, 1, 1, 0.8828125f},
    };
    for (const EaseCase& row : cases) {
        const float got = Equations::ChangeFloat(row.t, row.b, row.c, row.d, row.ease);
        EXPECT_NEAR(got, row.expected, kTrig)
            << "ease " << static_cast<int>(row.ease) << " at t = " << row.t;
    }
}

TEST(EaseCurves, EveryCurveStartsAtTheBeginAndEndsAtTheEnd) {
    const float b = 2, c = 6, d = 3;
    for (int value = 0; value < kEaseCount; ++value) {
        const auto ease = static_cast<Ease>(value);
        EXPECT_NEAR(Equations::ChangeFloat(0, b, c, d, ease), b, kTrig) << "ease " << value;
        float end = b + c;
        // The Expo correction leaves In 0.1 % short, and so the In half of OutIn.
        if (ease == Ease::EaseInExpo) end = b + 0.999f * c;
        if (ease == Ease::EaseOutInExpo) end = b + 0.9995f * c;
        EXPECT_NEAR(Equations::ChangeFloat(d, b, c, d, ease), end, kTrig) << "ease " << value;
    }
}

TEST(EaseCurves, OutInCurvesPassTheMiddleAtHalfTime) {
    const Ease outIn[] = {Ease::EaseOutInQuad,  Ease::EaseOutInCubic,   Ease::EaseOutInQuart,
                          Ease::EaseOutInQuint, Ease::EaseOutInSine,    Ease::EaseOutInExpo,
                          Ease::EaseOutInCirc,  Ease::EaseOutInElastic, Ease::EaseOutInBack,
                          Ease::EaseOutInBounce};
    for (Ease ease : outIn) {
        EXPECT_NEAR(Equations::ChangeFloat(1.5f, 2, 6, 3, ease), 5, kTrig)
            << "ease " << static_cast<int>(ease);
    }
}

TEST(EaseCurves, TimeOutsideTheDurationExtrapolates) {
    EXPECT_NEAR(Equations::ChangeFloat(2, 0, 1, 1, Ease::Linear), 2, kTight);
    EXPECT_NEAR(Equations::ChangeFloat(2, 0, 1, 1, Ease::EaseInQuad), 4, kTight);
    EXPECT_NEAR(Equations::ChangeFloat(-1, 0, 1, 1, Ease::EaseOutQuad), -3, kTight);
}

TEST(EaseCurves, AZeroDurationGivesNanForOneValueAndZeroesForAVector) {
    EXPECT_TRUE(std::isnan(Equations::ChangeFloat(0, 0, 0, 0, Ease::Linear)));
    EXPECT_TRUE(std::isnan(Equations::ChangeFloat(0, 1, 2, 0, Ease::Linear)));
    const engine::Vec3 v = Equations::ChangeVector(0, {1, 2, 3}, {4, 5, 6}, 0, Ease::Linear);
    EXPECT_EQ(v, engine::Vec3(0.0f)) << "NaN components become 0, not the begin value";
}

TEST(EaseCurves, AVectorZeroesOnlyItsNanComponents) {
    // Circ past its end takes the root of a negative number: NaN, so 0 for the vector.
    EXPECT_TRUE(std::isnan(Equations::ChangeFloat(2, 0, 1, 1, Ease::EaseInCirc)));
    const engine::Vec3 past =
        Equations::ChangeVector(2, {3, 3, 3}, {1, 0, -1}, 1, Ease::EaseInCirc);
    EXPECT_EQ(past.x, 0.0f);
    EXPECT_EQ(past.z, 0.0f);
    EXPECT_EQ(past.y, 0.0f) << "no change is still 0 x NaN";
    const engine::Vec3 linear = Equations::ChangeVector(2, {3, 3, 3}, {1, 0, -1}, 1, Ease::Linear);
    EXPECT_EQ(linear, engine::Vec3(5, 3, 1));
}

}  // namespace

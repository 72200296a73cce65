#pragma once
// How much grip a tyre gives for a given slip: rising from 0 to the extremum, then
// falling to the asymptote and staying there. The value is a multiple of the load.

namespace engine {

struct FrictionCurve {
    float peakSlip = 0.4f;
    float peakGrip = 1.0f;
    float slidingSlip = 0.8f;
    float slidingGrip = 0.5f;
    float stiffness = 1.0f;  // multiplies every value of the curve

    // Grip for a slip (sign ignored), as a multiple of the wheel's load.
    float evaluate(float slip) const;

    static FrictionCurve forwardDefault() { return {}; }
    static FrictionCurve sidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

}  // namespace engine

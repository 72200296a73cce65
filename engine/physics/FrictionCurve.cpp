#include "engine/physics/FrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cubic that leaves `from` and arrives at `to` with zero slope.
float easeBetween(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t * t * (3.0f - 2.0f * t);
}

}  // namespace

float FrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value = 0.0f;
    if (peakSlip > 0.0f && s < peakSlip) {
        // Rises steepest at zero slip, like a tyre's linear region, and flattens at the peak.
        const float t = s / peakSlip;
        value = peakGrip * t * (2.0f - t);
    } else if (s < slidingSlip && slidingSlip > peakSlip) {
        value = easeBetween(peakGrip, slidingGrip, (s - peakSlip) / (slidingSlip - peakSlip));
    } else {
        value = s <= peakSlip ? peakGrip : slidingGrip;
    }
    return value * stiffness;
}

}  // namespace engine

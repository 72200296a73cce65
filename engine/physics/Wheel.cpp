#include "engine/physics/Wheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

namespace engine {

namespace {

// Below this ground speed slip is measured against it instead, so a car at rest
// does not see huge slips from tiny speeds. Metres per second.
constexpr float kSlipReferenceSpeed = 1.0f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float signOf(float value) { return value < 0.0f ? -1.0f : 1.0f; }

float wrapAngle(float radians) {
    const float wrapped = std::fmod(radians, kTwoPi);
    return wrapped < 0.0f ? wrapped + kTwoPi : wrapped;
}

Vec3 alongSurface(const Vec3& direction, const Vec3& normal) {
    const Vec3 flat = direction - normal * glm::dot(direction, normal);
    const float length = glm::length(flat);
    return length > 1e-6f ? flat / length : direction;
}

}  // namespace

std::vector<std::string> wheelProblems(const WheelSettings& settings) {
    std::vector<std::string> problems;
    auto positive = [&problems](const char* name, float value) {
        if (!(std::isfinite(value) && value > 0.0f))
            problems.push_back(fmt::format("{} {} is not positive", name, value));
    };
    auto notNegative = [&problems](const char* name, float value) {
        if (!(std::isfinite(value) && value >= 0.0f))
            problems.push_back(fmt::format("{} {} is negative", name, value));
    };
    positive("radius", settings.radius);
    positive("mass", settings.mass);
    notNegative("suspensionDistance", settings.suspensionDistance);
    notNegative("spring", settings.spring);
    notNegative("damper", settings.damper);
    return problems;
}

WheelSettings clampedWheel(const WheelSettings& settings) {
    auto atLeast = [](float value, float least) {
        return std::isfinite(value) ? std::max(value, least) : least;
    };
    WheelSettings result = settings;
    result.radius = atLeast(settings.radius, kMinPhysicalSize);
    result.mass = atLeast(settings.mass, kMinPhysicalSize);
    result.suspensionDistance = atLeast(settings.suspensionDistance, 0.0f);
    result.spring = atLeast(settings.spring, 0.0f);
    result.damper = atLeast(settings.damper, 0.0f);
    result.targetPosition = std::clamp(
        std::isfinite(settings.targetPosition) ? settings.targetPosition : 0.5f, 0.0f, 1.0f);
    return result;
}

float Wheel::rpm() const { return spinRate * 60.0f / kTwoPi; }

float Wheel::spinInertia() const {
    return std::max(0.5f * settings.mass * settings.radius * settings.radius, 1e-4f);
}

void Wheel::spinFreely(float dt) {
    const float torque = motorTorque - settings.dampingRate * spinRate;
    spinRate += torque / spinInertia() * dt;
}

// The brake slows the spin towards zero and never reverses it.
void Wheel::applyBrake(float dt) {
    const float change = std::max(brakeTorque, 0.0f) / spinInertia() * dt;
    spinRate = std::fabs(spinRate) <= change ? 0.0f : spinRate - signOf(spinRate) * change;
}

Vec3 Wheel::step(const WheelFrame& frame, const WheelGround& ground, float dt) {
    const WheelSettings& s = settings;
    const float travelLimit = s.suspensionDistance;
    grounded = ground.found && ground.distance <= rayLength();
    Vec3 force{0.0f};

    if (!grounded) {
        drop = travelLimit;
        hit = WheelContact{};
        spinFreely(dt);
        applyBrake(dt);
        spin = wrapAngle(spin + spinRate * dt);
        return force;
    }

    // Suspension: carries its share of the weight at the target position, pushes
    // harder when compressed beyond it. It only ever pushes.
    drop = std::clamp(ground.distance - s.radius, 0.0f, travelLimit);
    const float compression = travelLimit - drop;
    // The mount's speed towards the ground now, not a difference of past positions,
    // which would lag a step and make the damper shake the body.
    const float compressionSpeed = -glm::dot(ground.hubVelocity, frame.up);
    // A damper can at most stop the wheel's share of the body within one step.
    const float dampingLimit = frame.hubMass.y * std::fabs(compressionSpeed) / dt;
    const float damping = std::clamp(s.damper * compressionSpeed, -dampingLimit, dampingLimit);
    float load = frame.supportedMass * frame.gravity +
                 s.spring * (compression - s.targetPosition * travelLimit) + damping;
    // Bottomed out: the rim is on the ground; stop the approach like a hard stop.
    const float rimDepth = s.radius - ground.distance;
    if (rimDepth > 0.0f) {
        const float approach = std::max(-glm::dot(ground.hubVelocity, frame.up), 0.0f);
        load += frame.hubMass.y * approach / dt + s.spring * rimDepth;
    }
    load = std::max(load, 0.0f);
    force += frame.up * load;

    // Tyre: forward and sideways directions on the ground.
    const Vec3 forward = alongSurface(frame.forward, ground.normal);
    const Vec3 sideways = glm::normalize(glm::cross(ground.normal, forward));
    const float groundSpeed = glm::dot(ground.hubVelocity, forward);
    const float sideSpeed = glm::dot(ground.hubVelocity, sideways);
    const float inertia = spinInertia();
    const float r = s.radius;

    spinFreely(dt);
    const float slipSpeed = spinRate * r - groundSpeed;
    const float reference = std::max(std::fabs(groundSpeed), kSlipReferenceSpeed);
    const float forwardSlip = slipSpeed / reference;
    float drive = signOf(forwardSlip) * s.forwardFriction.evaluate(forwardSlip) * load;
    // Grip can at most bring wheel and ground to the same speed within this step.
    const float syncForce =
        std::fabs(slipSpeed) / dt / (1.0f / std::max(frame.hubMass.z, 1e-3f) + r * r / inertia);
    drive = std::clamp(drive, -syncForce, syncForce);
    spinRate -= drive * r / inertia * dt;
    applyBrake(dt);

    const float sidewaysSlip = sideSpeed / reference;
    float side = -signOf(sideSpeed) * s.sidewaysFriction.evaluate(sidewaysSlip) * load;
    const float stopForce = std::fabs(sideSpeed) * frame.hubMass.x / dt;
    side = std::clamp(side, -stopForce, stopForce);

    force += forward * drive + sideways * side;
    spin = wrapAngle(spin + spinRate * dt);
    hit =
        WheelContact{ground.point, ground.normal, ground.collider, load, forwardSlip, sidewaysSlip};
    return force;
}

}  // namespace engine

/*
 * Each Move call turns pedal inputs into wheel torques, a capped velocity, a rev value and skid
 * effects. The clamped inputs set drive and brake torque first; the speed cap, hand brake, revs,
 * gear, down force, skid effects and traction control follow in that order. m_CurrentTorque links
 * the steps: traction control adjusts it at the end of one and applyDrive spends it at the start
 * of the next. onFirstFrame has to run before Move, because it finds the body and sets the
 * starting torque. Empty wheel, mesh and effect slots are skipped.
 */
#include "vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/World.h"

namespace {

// Shares of the motor torque each driven wheel gets: four driven wheels a quarter,
// two driven wheels a half.
constexpr float kFourWheelShare = 0.25f;
constexpr float kTwoWheelShare = 0.5f;
// Above this speed, heading this close to the car's nose, the brake pedal brakes;
// slower, or rolling backwards, it reverses.
constexpr float kBrakingSpeed = 5.0f;    // miles per hour
constexpr float kForwardCone = 50.0f;    // degrees between the nose and the velocity
constexpr float kSkidSpeed = 10.0f;      // metres per second along the track (world X)
constexpr float kTractionStep = 10.0f;   // newton metres per driven wheel per step at full control
constexpr float kGearFactorRate = 5.0f;  // per second, how fast the revs follow the speed

float lerpUnclamped(float from, float to, float t) { return (1.0f - t) * from + t * to; }

// Eases the start of the rev range in the higher gears.
float curveFactor(float factor) { return 1.0f - (1.0f - factor) * (1.0f - factor); }

// Angle between two directions in degrees; 0 when either has no length.
float angleBetween(const engine::Vec3& a, const engine::Vec3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    // A car standing still has no direction of travel; returning here also keeps the division
    // below away from zero.
    if (lengths < 1e-12f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

constexpr const char* kWheelNames[CarController::kWheelCount] = {"front left", "front right",
                                                                 "rear left", "rear right"};

// Climbs the parent chain from `part` until it meets `whole` or runs out of parents. An object
// counts as part of itself.
bool isPartOf(const engine::Transform& part, const engine::Transform& whole) {
    for (const engine::Transform* at = &part; at != nullptr; at = at->parent()) {
        if (at == &whole) return true;
    }
    return false;
}

// Reports a list of per-wheel slots that is short or has empty slots.
template <class Slot>
void checkWheelSlots(const std::vector<Slot>& slots, const char* what,
                     std::vector<std::string>& problems) {
    if (slots.size() != static_cast<size_t>(CarController::kWheelCount)) {
        problems.push_back(std::string(what) + ": needs " +
                           std::to_string(CarController::kWheelCount) +
                           " entries in wheel order, has " + std::to_string(slots.size()));
    }
    // Bounded by both sizes: a short list has no more slots to read, and an entry beyond the
    // fourth has no name in kWheelNames.
    for (size_t i = 0; i < slots.size() && i < static_cast<size_t>(CarController::kWheelCount);
         ++i) {
        if (!slots[i])
            problems.push_back(std::string(what) + ": the " + kWheelNames[i] + " wheel is missing");
    }
}

}  // namespace

void CarController::validate(std::vector<std::string>& problems) const {
    if (object().component<engine::Rigidbody>() == nullptr) {
        problems.push_back("the car has no Rigidbody for the drive model to drive");
    }
    checkWheelSlots(m_WheelColliders, "m_WheelColliders", problems);
    checkWheelSlots(m_WheelMeshes, "m_WheelMeshes", problems);
    checkWheelSlots(m_WheelEffects, "m_WheelEffects", problems);
    // A wheel outside the car would hold up some other body, or none.
    for (size_t i = 0; i < m_WheelColliders.size() && i < static_cast<size_t>(kWheelCount); ++i) {
        const engine::WheelCollider* wheel = m_WheelColliders[i].get();
        if (wheel != nullptr && !isPartOf(wheel->transform(), transform())) {
            problems.push_back(std::string("m_WheelColliders: the ") + kWheelNames[i] +
                               " wheel is not part of the car");
        }
    }
}

void CarController::onFirstFrame() {
    if (engine::WheelCollider* first = wheelAt(kFrontLeftWheel)) {
        if (engine::Rigidbody* carBody = first->attachedRigidbody())
            carBody->setCenterOfMass(m_CentreOfMassOffset);
    }
    // Replaces whatever value was set before. The hand brake input is at most 1, so its product
    // with the largest float cannot overflow.
    m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
    m_Rigidbody = object().component<engine::Rigidbody>();
    // Strong traction control starts with less torque and earns it back through grip. With 2000
    // over all wheels, a setting of 0.25 starts at 1500, while 1 starts at 0 and builds up in
    // adjustTorque.
    m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;
}

engine::Rigidbody* CarController::body() const { return m_Rigidbody.get(); }

engine::WheelCollider* CarController::wheelAt(int index) const {
    return index < static_cast<int>(m_WheelColliders.size()) ? m_WheelColliders[index].get()
                                                             : nullptr;
}

float CarController::CurrentSpeed() const {
    const engine::Rigidbody* carBody = body();
    return carBody != nullptr ? glm::length(carBody->velocity()) * kMetresPerSecondToMph : 0.0f;
}

void CarController::Move(float /*steering*/, float accel, float footbrake, float handbrake) {
    // The wheel meshes turn with their colliders; where they sit is the model's business.
    for (int i = 0; i < kWheelCount; ++i) {
        engine::WheelCollider* wheel = wheelAt(i);
        engine::SceneObject* mesh =
            i < static_cast<int>(m_WheelMeshes.size()) ? m_WheelMeshes[i].get() : nullptr;
        if (wheel == nullptr || mesh == nullptr) continue;
        engine::Vec3 position;
        engine::Quat rotation;
        wheel->getWorldPose(position, rotation);
        mesh->transform().setWorldRotation(rotation);
    }

    accel = std::clamp(accel, -1.0f, 1.0f);
    accelInput = accel;
    // Flips the pedal to a positive amount and drops the other sign: -0.4 becomes 0.4, and 0.7
    // becomes 0.
    footbrake = -std::clamp(footbrake, -1.0f, 0.0f);
    brakeInput = footbrake;
    handbrake = std::clamp(handbrake, 0.0f, 1.0f);

    applyDrive(accel, footbrake);
    capSpeed();

    // Has to come after applyDrive, which writes brake torque to the same rear wheels and would
    // overwrite the hand brake.
    if (handbrake > 0.0f) {
        for (int i = kRearLeftWheel; i <= kRearRightWheel; ++i) {
            if (engine::WheelCollider* wheel = wheelAt(i)) {
                wheel->setBrakeTorque(handbrake * m_MaxHandbrakeTorque);
            }
        }
    }

    // The revs are worked out before the gear changes, so they use the gear chosen in the previous
    // step.
    calculateRevs();
    gearChanging();
    addDownForce();
    checkForWheelSpin();
    tractionControl();
}

// Splits the torque so the total is the same for each drive type. With m_CurrentTorque at 2000 and
// half throttle, four driven wheels get 250 each and two get 500 each, 1000 in all.
void CarController::applyDrive(float accel, float footbrake) {
    auto driveWheels = [this](int first, int last, float torque) {
        for (int i = first; i <= last; ++i) {
            if (engine::WheelCollider* wheel = wheelAt(i)) wheel->setMotorTorque(torque);
        }
    };
    switch (m_CarDriveType) {
        case CarDriveType::FourWheelDrive:
            driveWheels(kFrontLeftWheel, kRearRightWheel,
                        m_CurrentTorque * kFourWheelShare * accel);
            break;
        case CarDriveType::FrontWheelDrive:
            driveWheels(kFrontLeftWheel, kFrontRightWheel,
                        m_CurrentTorque * kTwoWheelShare * accel);
            break;
        case CarDriveType::RearWheelDrive:
            driveWheels(kRearLeftWheel, kRearRightWheel, m_CurrentTorque * kTwoWheelShare * accel);
            break;
    }

    // Moving forward the brake brakes; slow or rolling backwards it reverses.
    for (int i = 0; i < kWheelCount; ++i) {
        engine::WheelCollider* wheel = wheelAt(i);
        if (wheel == nullptr) continue;
        const engine::Rigidbody* carBody = body();
        const engine::Vec3 velocity = carBody != nullptr ? carBody->velocity() : engine::Vec3{0.0f};
        if (CurrentSpeed() > kBrakingSpeed &&
            angleBetween(transform().forward(), velocity) < kForwardCone) {
            // Also runs with the pedal up, when it writes zero and so releases the brake.
            wheel->setBrakeTorque(m_BrakeTorque * footbrake);
        } else if (footbrake > 0.0f) {
            wheel->setBrakeTorque(0.0f);
            // Overwrites the motor torque set from the throttle above, so the brake pedal wins at
            // low speed. Reverse goes to all four wheels, whatever the drive type.
            wheel->setMotorTorque(-m_ReverseTorque * footbrake);
        }
    }
}

// Scales the whole velocity back to the limit and keeps its direction, so a fast fall is capped
// too. In KPH with a top speed of 180, a car at 60 metres per second (216 km/h) is set to 50.
void CarController::capSpeed() {
    engine::Rigidbody* carBody = body();
    if (carBody == nullptr) return;
    float unitsPerMetrePerSecond = 0.0f;
    switch (m_SpeedType) {
        case SpeedType::MPH:
            unitsPerMetrePerSecond = kMetresPerSecondToMph;
            break;
        case SpeedType::KPH:
            unitsPerMetrePerSecond = kMetresPerSecondToKph;
            break;
        default:
            return;
    }
    const engine::Vec3 velocity = carBody->velocity();
    const float speed = glm::length(velocity);
    if (speed * unitsPerMetrePerSecond > m_Topspeed) {
        carBody->setVelocity(velocity / speed * (m_Topspeed / unitsPerMetrePerSecond));
    }
}

float CarController::speedFraction() const {
    return MaxSpeed() != 0.0f ? std::fabs(CurrentSpeed() / MaxSpeed()) : 0.0f;
}

// Splits the speed range into equal bands, one per gear, and moves at most one gear per step. With
// five gears, gear 1 covers 0.2 to 0.4 of top speed: at 0.45 it shifts up to 2, at 0.15 down to 0.
// The last gear has no upper edge.
void CarController::gearChanging() {
    if (NoOfGears <= 0) return;
    const float band = 1.0f / static_cast<float>(NoOfGears);
    const float fraction = speedFraction();
    const int32_t gear = m_GearNum;
    if (gear > 0 && fraction < band * static_cast<float>(gear)) {
        --m_GearNum;
    } else if (fraction > band * static_cast<float>(gear + 1) && gear < NoOfGears - 1) {
        ++m_GearNum;
    }
}

// Eases m_GearFactor towards the car's place within the current gear's band. With five gears, gear
// 2 starts at 0.4, so half of top speed gives a target of (0.5 - 0.4) / 0.2 = 0.5.
void CarController::calculateGearFactor() {
    if (NoOfGears <= 0) return;
    const float band = 1.0f / static_cast<float>(NoOfGears);
    const float low = band * static_cast<float>(m_GearNum);
    const float target = std::clamp((speedFraction() - low) / band, 0.0f, 1.0f);
    // A step of 0.02 seconds closes a tenth of the gap. The clamp stops steps longer than 0.2
    // seconds from overshooting the target.
    const float t = std::clamp(world().time().deltaTime() * kGearFactorRate, 0.0f, 1.0f);
    m_GearFactor = m_GearFactor + (target - m_GearFactor) * t;
}

// Each gear has its own rev range, and m_GearFactor picks the point within it. With five gears,
// gear 2 and a boundary of 0.5, low is 0.5 * 0.64 = 0.32 and high is 0.7, so a factor of 0.5 gives
// 0.51. With no gears, revs keeps its last value.
void CarController::calculateRevs() {
    calculateGearFactor();
    if (NoOfGears <= 0) return;
    const float gearShare = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
    const float low = lerpUnclamped(0.0f, m_RevRangeBoundary, curveFactor(gearShare));
    const float high = lerpUnclamped(m_RevRangeBoundary, 1.0f, gearShare);
    revs = lerpUnclamped(low, high, m_GearFactor);
}

void CarController::addDownForce() {
    engine::WheelCollider* first = wheelAt(kFrontLeftWheel);
    engine::Rigidbody* carBody = first != nullptr ? first->attachedRigidbody() : nullptr;
    if (carBody == nullptr) return;
    const float speed = glm::length(carBody->velocity());
    // Pushes along the car's own down axis, so the force tilts with the body. At 20 metres per
    // second and the default 100 it is 2000 newtons.
    carBody->addForce(-transform().up() * m_Downforce * speed, engine::ForceMode::Force);
}

bool CarController::anyOnePlayingAudio() const {
    for (const auto& effects : m_WheelEffects) {
        if (effects && effects->PlayingAudio) return true;
    }
    return false;
}

void CarController::checkForWheelSpin() {
    const engine::Rigidbody* carBody = body();
    const float sidewaysSpeed = carBody != nullptr ? std::fabs(carBody->velocity().x) : 0.0f;
    for (int i = 0; i < kWheelCount; ++i) {
        engine::WheelCollider* wheel = wheelAt(i);
        WheelEffects* effects =
            i < static_cast<int>(m_WheelEffects.size()) ? m_WheelEffects[i].get() : nullptr;
        if (wheel == nullptr || effects == nullptr) continue;
        // The skid effects follow the car along the track (world X), the only way it drives.
        if (sidewaysSpeed > kSkidSpeed) {
            if (wheel->isGrounded()) {
                effects->EmitTyreSmoke();
            } else {
                effects->EndSkidTrail();
            }
            // One wheel at a time claims the sound: once its flag is up, the others find it
            // playing and leave theirs alone. The flag stays up until the speed drops to
            // kSkidSpeed or below.
            if (!anyOnePlayingAudio()) effects->PlayingAudio = true;
        } else {
            effects->PlayingAudio = false;
            effects->EndSkidTrail();
        }
    }
}

void CarController::adjustTorque(float forwardSlip) {
    // Once the torque is below zero even a slipping wheel raises it again, so slip alone takes it
    // no further than one cut below zero.
    if (forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0.0f) {
        m_CurrentTorque -= kTractionStep * m_TractionControl;
    } else {
        m_CurrentTorque += kTractionStep * m_TractionControl;
        m_CurrentTorque = std::min(m_CurrentTorque, m_FullTorqueOverAllWheels);
    }
}

// Every driven wheel adjusts the same shared torque in turn. At a setting of 0.5 each call moves
// it by 5, so four gripping wheels add 20 per step up to the full torque, while two slipping and
// two gripping cancel out away from the limits.
void CarController::tractionControl() {
    int first = kFrontLeftWheel;
    int last = kRearRightWheel;
    if (m_CarDriveType == CarDriveType::RearWheelDrive) first = kRearLeftWheel;
    if (m_CarDriveType == CarDriveType::FrontWheelDrive) last = kFrontRightWheel;
    for (int i = first; i <= last; ++i) {
        engine::WheelCollider* wheel = wheelAt(i);
        if (wheel == nullptr) continue;
        engine::WheelGroundHit hit;  // a wheel in the air reads as no slip
        wheel->getGroundHit(hit);
        adjustTorque(hit.forwardSlip);
    }
}

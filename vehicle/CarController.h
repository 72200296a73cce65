#pragma once
// The drive model of the player's car: turns throttle and brake into torques on four
// wheel colliders, runs a five-gear automatic gearbox whose only output is the rev
// value, caps the top speed, presses the car down with speed, cuts torque when the
// driven wheels slip, and drives the tyre smoke and skid trails. It has no step of
// its own: the player-car controller calls Move once per physics step. The car does
// not steer; it drives side-on along the world X axis.
//
// Wheel order everywhere: 0 and 1 the front pair, 2 and 3 the rear pair.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/WheelEffects.h"

enum class CarDriveType : int32_t { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
enum class SpeedType : int32_t { MPH = 0, KPH = 1 };

class CarController : public engine::Behaviour {
public:
    static constexpr float kMetresPerSecondToMph = 2.23693629f;
    static constexpr float kMetresPerSecondToKph = 3.6f;
    static constexpr int kWheelCount = 4;
    // Wheel order of every per-wheel list: the front pair first, then the rear pair.
    static constexpr int kFrontLeftWheel = 0;
    static constexpr int kFrontRightWheel = 1;
    static constexpr int kRearLeftWheel = 2;
    static constexpr int kRearRightWheel = 3;

    void onFirstFrame() override;
    // A car needs its rigid body and, in wheel order, four wheel colliders on objects
    // of the car, four wheel meshes and four wheel effects.
    void validate(std::vector<std::string>& problems) const override;

    // One drive step; inputs -1..1 (only a negative foot brake brakes, only a
    // positive hand brake holds). `steering` is accepted and ignored.
    void Move(float steering, float accel, float footbrake, float handbrake);

    // Speed of the body in miles per hour, whatever m_SpeedType says.
    float CurrentSpeed() const;
    float MaxSpeed() const { return m_Topspeed; }
    float Revs() const { return revs; }              // 0..1 within the rev range
    float AccelInput() const { return accelInput; }  // last clamped throttle, -1..1
    float BrakeInput() const { return brakeInput; }  // last brake amount, 0..1
    int32_t GearNum() const { return m_GearNum; }
    float CurrentTorque() const { return m_CurrentTorque; }  // newton metres, all wheels

    // Gears of the gearbox, shared by every car.
    static inline int32_t NoOfGears = 5;

    CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
    std::vector<engine::Ref<engine::WheelCollider>> m_WheelColliders =
        std::vector<engine::Ref<engine::WheelCollider>>(kWheelCount);
    std::vector<engine::Ref<engine::SceneObject>> m_WheelMeshes =
        std::vector<engine::Ref<engine::SceneObject>>(kWheelCount);
    std::vector<engine::Ref<WheelEffects>> m_WheelEffects =
        std::vector<engine::Ref<WheelEffects>>(kWheelCount);
    engine::Vec3 m_CentreOfMassOffset{0.0f};  // body space, metres
    float m_TractionControl = 0.0f;           // 0 off .. 1 strongest
    float m_FullTorqueOverAllWheels = 0.0f;   // newton metres over all wheels
    float m_ReverseTorque = 0.0f;             // newton metres per wheel at full reverse
    float m_MaxHandbrakeTorque = 0.0f;        // newton metres; unlimited from the first frame
    float m_Downforce = 100.0f;               // newtons per metre per second of speed
    SpeedType m_SpeedType = SpeedType::MPH;
    float m_Topspeed = 200.0f;        // in m_SpeedType units
    float m_RevRangeBoundary = 1.0f;  // top of the first gear's rev range, 0..1
    float m_SlipLimit = 0.0f;         // forward slip at which traction control cuts
    float m_BrakeTorque = 0.0f;       // newton metres per unit of brake

    // Run-time state, public for the inspector and tests.
    int32_t m_GearNum = 0;
    float m_GearFactor = 0.0f;
    float m_CurrentTorque = 0.0f;
    engine::Ref<engine::Rigidbody> m_Rigidbody;

private:
    void applyDrive(float accel, float footbrake);
    void capSpeed();
    void gearChanging();
    void calculateGearFactor();
    void calculateRevs();
    void addDownForce();
    void checkForWheelSpin();
    void tractionControl();
    void adjustTorque(float forwardSlip);
    bool anyOnePlayingAudio() const;
    float speedFraction() const;
    engine::Rigidbody* body() const;
    // Wheel `index` (null when the template left the slot empty or short).
    engine::WheelCollider* wheelAt(int index) const;

    float revs = 0.0f;
    float accelInput = 0.0f;
    float brakeInput = 0.0f;
};

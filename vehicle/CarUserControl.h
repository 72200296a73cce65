#pragma once
// The player's car as everything else in a level sees it: it holds the car's life
// state, drives the drive model from the two virtual axes each physics step,
// pitches the car in the air, shapes the body's drag for braking and coasting,
// keeps the car in the play plane z = 0, collects coins, notices the finish and
// turns "dead" and "finished" into the end of the run. Enabling it is what brings
// the car to life, except that in a level with a count-down it stands until "go".

#include <cstdint>
#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BlurEffect.h"
#include "vehicle/CarController.h"
#include "vehicle/PlayerCar.h"
#include "vehicle/PlayerStates.h"

class CarUserControl : public engine::Behaviour, public PlayerCar {
public:
    static constexpr float kPitchRate = 100.0f;        // degrees per second at full input
    static constexpr float kGroundPush = 40.0f;        // metres per second squared at full throttle
    static constexpr float kCounterBrakeDrag = 3.0f;   // per second
    static constexpr float kCoastingDrag = 0.01f;      // per second, approached in the air
    static constexpr float kCoastingDragRate = 10.0f;  // per second, how fast it is approached
    static constexpr float kAirborneAngularDrag = 4.0f;  // per second, unless both sides are down
    // Throttle inside this band counts as none for the drag rules.
    static constexpr float kThrottleDeadZone = 0.1f;  // of full input
    // Rolling slower than this along the track the car counts as stopped: no drag.
    static constexpr float kStandstillSpeed = 0.1f;  // metres per second
    // Pushing against a roll faster than this brakes with kCounterBrakeDrag.
    static constexpr float kCounterBrakeSpeed = 1.0f;   // metres per second
    static constexpr float kCoinEffectLifetime = 2.0f;  // seconds
    static constexpr float kCheckPointSpacing = 1.0f;   // seconds between counted checkpoints

    void onCreate() override;
    // The player's car needs its rigid body and the drive model on the same object.
    void validate(std::vector<std::string>& problems) const override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;
    // With a skin set, shows the body's velocity and the drive model's speed.
    void onInterface() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionStay(const engine::Collision& hit) override;

    void OnGameStart(const Sender& sender);
    // Any script call naming "crashCar" sets the car on fire.
    void OnZorAction(const Sender& sender);
    void ChangeToDeadState() { currentState = PlayerStates::Dead; }
    void bringToLife() override { setEnabled(true); }
    engine::Behaviour& controls() override { return *this; }
    PlayerStates lifeState() const override { return currentState; }
    void setLifeState(PlayerStates state) override { currentState = state; }
    float nitrousLeft() const override { return NitrousAmount; }
    int32_t coinsThisRun() const override { return TempCoinCounter; }
    // Without a drive model there is no telling: it counts as on the ground.
    bool anyWheelGrounded() const override;
    // Blurs the course while the costly effects are on.
    void blurEnable();

    PlayerStates currentState = PlayerStates::Idle;
    engine::Ref<CarController> m_Car;
    engine::Ref<engine::Rigidbody> CarRigidbody;
    float lastTimeIncrease = 0.0f;  // level time of the last counted checkpoint, seconds
    int32_t TempCoinCounter = 0;
    float NitrousAmount = 100.0f;  // shown by the HUD's nitrous gauge
    engine::TemplateRef CoinEffect;
    engine::Ref<engine::BlurEffect> blurScript;
    engine::Ref<engine::Behaviour> camScript;  // the main camera's follow camera
    engine::Quat deltaRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float Horizontal = 0.0f;  // pitch input, -1..1
    float Vertical = 0.0f;    // throttle input, -1..1
    std::string skin;         // the debug read-out's look; empty: no read-out

private:
    void driveStep(engine::Rigidbody& body, float step);
    void stopDeadCar();
    void finishRun();
    void keepInPlayPlane();
    bool wheelGrounded(int index) const;
    bool allWheelsGrounded() const;
    FollowCameraRole* followCamera() const;
    bool waitsForGo() const;
    // The coins the car can pick up: triggers named as coins, shown or not yet.
    int levelCoins() const;
    static bool isCoin(const engine::SceneObject& touched);
};

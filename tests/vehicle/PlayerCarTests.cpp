// The player's car: life states, pitch in the air, the play plane, coins and the finish.

#include <cmath>

#include "VehicleWorld.h"
#include "core/SavedKeys.h"
#include "core/ZorEvents.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/SettingsStore.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace vehicle_testing {
namespace {

// Puts a CarUserControl on a test car, feeds it gamepad axes, trigger boxes and events, and reads
// the outcome from the body, the public fields and the recorded events. The fixture owns the Input
// and offers it to the world both as a system and as a service. A test usually lets the car
// settle, sets the input, steps the physics and then compares.
class PlayerCar : public VehicleWorld {
protected:
    PlayerCar() {
        world.addSystem(input);
        world.services().input = &input;
    }
    // Members are destroyed before the base class, so the world would be left with a reference to
    // a dead Input if it were not taken out here.
    ~PlayerCar() override { world.removeSystem(input); }

    CarUserControl* controlled(TestCar& made) {
        return made.object->addComponent<CarUserControl>();
    }

    // Pitch of the car about its own X axis, degrees.
    static float pitchOf(const TestCar& made) {
        const engine::Vec3 forward = made.object->transform().forward();
        // Rounding can push forward.y slightly past 1, where asin gives NaN, hence the clamp. The
        // result lies between -90 and 90 degrees, so a car turned past the vertical reads as a
        // smaller pitch again.
        return glm::degrees(std::asin(std::clamp(forward.y, -1.0f, 1.0f)));
    }

    engine::Input input{world};
};

TEST_F(PlayerCar, EnablingBringsTheCarToLife) {
    TestCar made = car();
    CarUserControl* control = controlled(made);
    EXPECT_EQ(control->currentState, PlayerStates::Alive);
    // Enabling has already made the car Alive, so it is moved to Idle by hand to show that
    // OnGameStart itself brings it back.
    control->currentState = PlayerStates::Idle;
    ZorEvents::OnGameStart.raise();
    EXPECT_EQ(control->currentState, PlayerStates::Alive);
}

TEST_F(PlayerCar, PitchInputTurnsTheCarInTheAirAtAHundredDegreesASecond) {
    TestCar made = car({0.0f, 50.0f, 0.0f});
    // Without gravity the car stays clear of any contact while it turns.
    made.body->setUseGravity(false);
    controlled(made);
    steps(1);
    const float before = pitchOf(made);
    input.setGamepadAxes(1.0f, 0.0f);
    steps(10);
    // Ten steps of 0.02 s at full input: 20 degrees about the pitch axis.
    EXPECT_NEAR(std::fabs(pitchOf(made) - before), 20.0f, 1.5f);
}

TEST_F(PlayerCar, APitchThatWouldDigTheGroundedWheelInIsHeld) {
    ground();
    TestCar made = car();
    CarUserControl* control = controlled(made);
    // At 0.02 s a step this is 1.2 s for the car to drop and come to rest; the check on the wheel
    // below proves that it did.
    steps(60);
    ASSERT_TRUE(made.wheels[1]->isGrounded());
    input.setGamepadAxes(1.0f, 0.0f);
    steps(1);
    EXPECT_EQ(control->Horizontal, 0.0f);
    // The first number is w, so this is the identity: the full stick input asks for no turn at
    // all.
    EXPECT_EQ(control->deltaRotation, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(PlayerCar, ThrottleAgainstTheRollBrakesWithDrag) {
    ground();
    TestCar made = car();
    controlled(made);
    steps(60);
    input.setGamepadAxes(0.0f, 1.0f);
    // Forward throttle works towards positive x, so a roll of -2 is against it and brings the drag
    // on. At +2 the two agree and the drag must be back at 0.
    made.body->setVelocity({-2.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_FLOAT_EQ(made.body->drag(), CarUserControl::kCounterBrakeDrag);
    made.body->setVelocity({2.0f, 0.0f, 0.0f});
    steps(1);
    EXPECT_FLOAT_EQ(made.body->drag(), 0.0f);
}

TEST_F(PlayerCar, ACarThatDriftsOutOfThePlaneIsPutBackInAnyState) {
    for (PlayerStates state : {PlayerStates::Alive, PlayerStates::Idle, PlayerStates::None}) {
        TestCar made = car({0.0f, 5.0f, 0.0f});
        CarUserControl* control = controlled(made);
        control->currentState = state;
        made.object->transform().setWorldPosition({1.0f, 5.0f, 0.3f});
        steps(1);
        EXPECT_FLOAT_EQ(made.object->transform().worldPosition().z, 0.0f);
        // The next car is created at the same place, so this one has to be gone at once and not at
        // some later frame.
        world.destroyNow(made.object);
    }
}

TEST_F(PlayerCar, CoinsAreCountedAndTheFinishEndsTheRunOnce) {
    // The process id keeps test runs that go on side by side from sharing one settings file.
    const auto folder =
        std::filesystem::temp_directory_path() / ("vehicle-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto store = engine::SettingsStore::open(folder / "settings.db");
    world.services().store = store.get();

    ground();
    TestCar made = car();
    CarUserControl* control = controlled(made);
    engine::SceneObject* coin = trigger("Coin", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    steps(5);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(control->TempCoinCounter, 1);
    EXPECT_EQ(bus->count("AddCoins:1"), 1);
    EXPECT_EQ(bus->count("PlaySingleShotClip:CoinPickup"), 1);

    trigger("Finish", {0.0f, 1.0f, 0.0f});
    // The trigger lies on the car for several steps, yet OnGameEnd may be counted once.
    steps(10);
    EXPECT_EQ(control->currentState, PlayerStates::None);
    EXPECT_EQ(bus->count("OnGameEnd:"), 1);
    // The default of -1 tells a total that was never saved from a saved one. The store starts
    // empty, so one coin gives 1.
    EXPECT_EQ(store->getInt(SavedKeys::TotalCoint, -1), 1);

    // The world must let go of the pointer before the store is freed, and the store must be gone
    // before its folder is deleted.
    world.services().store = nullptr;
    store.reset();
    std::filesystem::remove_all(folder);
}

TEST_F(PlayerCar, ADeadCarAtTheFinishStopsAndDoesNotSucceed) {
    ground();
    TestCar made = car();
    // A torque other than zero makes the zero at the end a result of the stop and not the value it
    // began with.
    made.drive->m_FullTorqueOverAllWheels = 500.0f;
    CarUserControl* control = controlled(made);
    steps(40);
    control->ChangeToDeadState();
    trigger("Finish", {0.0f, 1.0f, 0.0f});
    steps(10);
    EXPECT_EQ(control->currentState, PlayerStates::None);
    EXPECT_EQ(bus->count("OnGameEnd:"), 0);
    EXPECT_FALSE(made.drive->enabled());
    EXPECT_EQ(made.drive->m_FullTorqueOverAllWheels, 0.0f);
}

TEST_F(PlayerCar, CheckPointTriggersCountOncePerSecond) {
    ground();
    TestCar made = car();
    controlled(made);
    steps(60);
    engine::SceneObject* first = trigger("CheckPoint1", {0.0f, 1.0f, 0.0f});
    // Three steps are 0.06 s, so the second trigger comes well within a second of the first. It is
    // passed over and keeps its collider, while the counted one has lost its own.
    steps(3);
    engine::SceneObject* second = trigger("CheckPoint2", {0.0f, 1.0f, 0.0f});
    steps(3);
    EXPECT_FALSE(first->component<engine::BoxCollider>()->enabled());
    EXPECT_TRUE(second->component<engine::BoxCollider>()->enabled());
}

TEST_F(PlayerCar, ACrashCallSetsTheCarOnFire) {
    TestCar made = car();
    controlled(made);
    ZorEvents::ZorActionCall.raise("level7_crashCar");
    // This call must light nothing: the count of one below covers both calls.
    ZorEvents::ZorActionCall.raise("openGate");
    EXPECT_EQ(bus->count("PlayLoopSound:FireLoop"), 1);
}

}  // namespace
}  // namespace vehicle_testing

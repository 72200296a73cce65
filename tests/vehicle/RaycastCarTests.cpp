// The raycast buggy (the Car4 template: Car with CarRayControl) on real physics: its
// nitrous tank and gauge, the end of its run, its doors and its turn in the air, its
// hard brake from each of the player's devices, its pickups, and what a scene check
// says about its door animator.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TemplateWorld.h"
#include "app/Registration.h"
#include "core/ZorEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/AxisButton.h"
#include "support/TemporaryFolder.h"
#include "vehicle/Car.h"
#include "vehicle/CarRayControl.h"
#include "vehicle/SoundController.h"

namespace vehicle_testing {
namespace {

namespace fs = std::filesystem;

// Drives the buggy spawned from its template by pushing keys and axes into the input and advancing
// the world, here at 50 physics steps to the second. Results are read from the wheels, the flame,
// the door angles, the sounds and the HudEar, which records events as the HUD would get them. The
// nitrous flag and the coin count are static and outlive a scene, so the fixture resets them. The
// last test drives nothing: it writes scene files and reads the errors that validation reports.
constexpr int kStepsPerSecond = 50;
// SIDESTUNT_SOURCE_DIR has to be a string literal, because it is joined to "/assets" at compile
// time.
const fs::path gameAssets = SIDESTUNT_SOURCE_DIR "/assets";

// What the HUD hears from the buggy: the gauge's fill and the end of the run.
class HudEar : public engine::Behaviour {
public:
    void onEnable() override {
        ZorEvents::UpdateNitrous.subscribe<&HudEar::Gauge>(*this);
        ZorEvents::OnGameEnd.subscribe<&HudEar::End>(*this);
    }
    // The events exist independently of any scene, so the ear has to sign off or they would go on
    // calling an object that is gone.
    void onDisable() override {
        ZorEvents::UpdateNitrous.unsubscribe<&HudEar::Gauge>(*this);
        ZorEvents::OnGameEnd.unsubscribe<&HudEar::End>(*this);
    }
    // A message without a fraction gives -1, the same as having heard nothing, which no real fill
    // can be mistaken for.
    void Gauge(const Sender& sender) { fill = sender.fraction().value_or(-1.0f); }
    void End(const Sender&) { ++ends; }

    float fill = -1.0f;
    int ends = 0;
};

struct Buggy {
    engine::SceneObject* object = nullptr;
    Car* car = nullptr;
    CarRayControl* ray = nullptr;

    // Measures how far the up vector leans from the vertical in the x-y plane: upright (0, 1)
    // gives 0 degrees and leaning to (1, 0) gives 90. Unlike an arcsine it covers the full circle,
    // so an overturned buggy reads near 180.
    float pitchDegrees() const {
        const engine::Vec3 up = object->transform().up();
        return glm::degrees(std::atan2(up.x, up.y));
    }
    // A buggy without a fire object counts as not burning.
    bool flameBurning() const {
        return car->fire && car->fire->component<engine::ParticleSystem>()->isPlaying();
    }
    float doorAngle() const {
        return object->transform().find("Doors/DoorR")->localEulerAngles().y;
    }
};

class RaycastCar : public TemplateWorld {
protected:
    // These statics keep their values from one test to the next, so a nitrous pickup taken earlier
    // would otherwise still be in force here.
    RaycastCar() {
        Car::hasNitrous = false;
        Car::TempCoinCounter = 0;
        ear = world.createObject("Hud")->addComponent<HudEar>();
    }
    ~RaycastCar() override { Car::hasNitrous = false; }

    // If the spawn fails, all three pointers stay null, which is what the callers' null checks on
    // the car look for.
    Buggy makeBuggy(const engine::Vec3& position) {
        Buggy made;
        made.object = engine::spawn(world, scenes.templates().get("Car4"), position);
        if (made.object == nullptr) return made;
        made.car = made.object->component<Car>();
        made.ray = made.object->component<CarRayControl>();
        return made;
    }
    // A buggy standing on a long road, its run started.
    Buggy onTheRoad() {
        road(-20.0f, 520.0f);
        Buggy made = makeBuggy({0.0f, 1.0f, 0.0f});
        // One second for the buggy to drop onto the road and come to rest before its run begins.
        steps(kStepsPerSecond);
        made.car->currentState = PlayerStates::Alive;
        return made;
    }
    void press(engine::Key key) { input.push(engine::InputEvent::keyDown(key)); }
    // The value is set back to 0 by the tests that go on to another case, because the input
    // outlives the objects of a scene.
    void axis(const char* name, float value) {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::Axis;
        event.axis = name;
        event.value = value;
        input.push(event);
    }

    HudEar* ear = nullptr;
};

TEST_F(RaycastCar, AFullTankBoostsForTenSecondsAndThenTheFlameGoesOut) {
    Buggy buggy = onTheRoad();
    ASSERT_NE(buggy.car, nullptr);
    Car::hasNitrous = true;
    press(engine::Key::Space);
    int boosted = 0;
    // The limit of 20 seconds, twice the expected time, ends the loop if the tank never runs dry.
    for (; boosted < 20 * kStepsPerSecond && buggy.car->NitrousAmount > 0.0f; ++boosted) {
        steps(1);
        // The step that empties the tank may also put the flame out, so the flame is required just
        // while fuel is left.
        if (buggy.car->NitrousAmount > 0.0f) {
            ASSERT_TRUE(buggy.flameBurning()) << boosted;
        }
    }
    // Ten seconds are 500 steps. With a full tank of 1000, as the gauge test implies, that burns 2
    // units a step or 100 a second.
    EXPECT_NEAR(boosted, 10 * kStepsPerSecond, 1);
    steps(1);
    EXPECT_FALSE(buggy.flameBurning());
    EXPECT_EQ(buggy.car->boostervalue, 1);
}

TEST_F(RaycastCar, TheGaugeShowsTheTankAgainstAFullOne) {
    struct Case {
        const char* when;
        float tank;  // < 0: as enabling left it
        float fill;
    };
    const Case cases[] = {{"right after enabling", -1.0f, 1.0f},
                          {"after the shop's refill of 100", 100.0f, 0.1f}};
    Buggy buggy = onTheRoad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Switching the car off and on fills the tank again, so each case starts from a full one
        // whatever the case before left in it.
        buggy.car->setEnabled(false);
        buggy.car->setEnabled(true);
        // Set after enabling, which would overwrite it. A tank of 100 against a full 1000 must
        // show as 0.1.
        if (c.tank >= 0.0f) buggy.car->NitrousAmount = c.tank;
        steps(1);
        EXPECT_FLOAT_EQ(ear->fill, c.fill);
    }
}

TEST_F(RaycastCar, ADeadOrFinishedBuggyEndsTheRunExactlyOnce) {
    struct Case {
        const char* how;
        bool dies;
    };
    for (const Case& c : {Case{"wrecked", true}, Case{"over the finish", false}}) {
        SCOPED_TRACE(c.how);
        world.destroyAllObjects();
        // Clearing the world took the fixture's ear with it. The new one starts its count at 0, so
        // each case is judged on its own run.
        ear = world.createObject("Hud")->addComponent<HudEar>();
        if (!c.dies) {
            engine::SceneObject* finish = world.createObject("Finish");
            // The finish stands 12 units down the road, and its box is tall and deep enough for
            // the buggy to pass through it. The wrecked case has no finish at all, so there the
            // wreck must end the run by itself.
            finish->transform().setWorldPosition({12.0f, 1.0f, 0.0f});
            auto* box = finish->addComponent<engine::BoxCollider>();
            box->setTrigger(true);
            box->setSize({1.0f, 4.0f, 6.0f});
        }
        Buggy buggy = onTheRoad();
        axis("Vertical", 1.0f);
        if (c.dies) buggy.car->ChangeToDeadState();
        // Eight seconds leave time after the end of the run as well, in which a second OnGameEnd
        // would show up.
        steps(8 * kStepsPerSecond);
        EXPECT_EQ(ear->ends, 1);
        EXPECT_EQ(buggy.car->currentState, PlayerStates::None);
        if (c.dies) {
            // The wreck's wheels have lost their forward grip.
            for (const auto& wheel : buggy.car->wheelColliders)
                EXPECT_FLOAT_EQ(wheel->forwardFriction().stiffness, 0.5f);
        }
        // The input is shared by both cases, so a held throttle would carry over to the next
        // buggy.
        axis("Vertical", 0.0f);
        steps(1);
    }
}

TEST_F(RaycastCar, InTheAirOnlyABuggyWithItsDoorAnimatorTurns) {
    struct Case {
        bool animator;
        float turned;  // degrees over the frames below
    };
    const int frameCount = 10;
    // Half a degree a frame over ten frames makes 5 degrees. The tolerance of 0.6 allows for about
    // one frame more or less.
    for (const Case& c : {Case{true, 0.5f * frameCount}, Case{false, 0.0f}}) {
        SCOPED_TRACE(c.animator ? "with the door animator" : "without it");
        world.destroyAllObjects();
        // From this height the buggy is still falling, far from any ground, when the last frame is
        // measured.
        Buggy buggy = makeBuggy({0.0f, 200.0f, 0.0f});
        // A null animator is a permitted setup, and it takes the turn in the air away along with
        // the doors.
        if (!c.animator) buggy.ray->Playeranimator = nullptr;
        frames(1);
        const float before = buggy.pitchDegrees();
        axis("Horizontal", 1.0f);
        frames(frameCount);
        EXPECT_NEAR(std::fabs(buggy.pitchDegrees() - before), c.turned, 0.6f);
        axis("Horizontal", 0.0f);
        frames(1);
    }
}

TEST_F(RaycastCar, TheDoorsShutInTheAirAndSwingOpenAgainOnTheGround) {
    road(-20.0f, 40.0f);
    Buggy buggy = makeBuggy({0.0f, 1.0f, 0.0f});
    runFor(1.0);
    // The angle is kept so that the end of the test can ask for this same position and not merely
    // for some open one.
    const float open = buggy.doorAngle();
    EXPECT_GT(std::fabs(open), 45.0f) << "standing, the doors are open";

    // Lifted into the air, the probes find no ground: the doors shut.
    buggy.object->transform().setWorldPosition({0.0f, 12.0f, 0.0f});
    runFor(0.6);
    EXPECT_NEAR(buggy.doorAngle(), 0.0f, 1.0f);

    // Five seconds after the last moment in the air they open again.
    runFor(2.0);
    // 2.6 seconds have passed since the lift, so the buggy is down but its five seconds on the
    // ground cannot be over yet.
    EXPECT_NEAR(buggy.doorAngle(), 0.0f, 1.0f) << "landed, but not yet";
    runFor(5.0);
    EXPECT_NEAR(buggy.doorAngle(), open, 1.0f);

    // Level scripts reach the same bool by name.
    engine::SceneObject& holder = buggy.object->transform().find("Doors")->object();
    auto* doors = holder.component<engine::Animator>();
    ASSERT_NE(doors, nullptr);
    // No step runs between the message and the check, so the buggy's own handling of the doors
    // cannot change the bool in between.
    EXPECT_EQ(holder.sendMessage("SetBoolOn", std::string("doorState")), 1);
    EXPECT_TRUE(doors->getBool("doorState"));
    holder.sendMessage("SetBoolOff", std::string("doorState"));
    EXPECT_FALSE(doors->getBool("doorState"));
}

TEST_F(RaycastCar, EachDeviceReachesTheHardBrakeOverTheThrottle) {
    struct Case {
        const char* device;
        std::function<void()> throttle;
        std::function<void()> hardBrake;
    };
    // The table is built once but each round makes a new button, so the screen case captures this
    // pointer by reference and presses the button of its own round.
    engine::AxisButton* screenBrake = nullptr;
    const Case cases[] = {
        {"keyboard: S over the held arrow", [this] { press(engine::Key::Up); },
         [this] { press(engine::Key::S); }},
        {"gamepad: X (S and W) over the trigger", [this] { input.setGamepadAxes(0.0f, 1.0f); },
         [this] {
             press(engine::Key::S);
             press(engine::Key::W);
         }},
        {"screen: the hard-brake pedal", [] {}, [&screenBrake] { screenBrake->onPointerDown({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        world.destroyAllObjects();
        // Clearing the world does not release anything in the input, so the stick and the keys of
        // the previous device are let go by hand.
        input.setGamepadAxes(0.0f, 0.0f);
        for (engine::Key key : {engine::Key::Up, engine::Key::S, engine::Key::W})
            input.push(engine::InputEvent::keyUp(key));
        screenBrake = world.createObject("HardBrake")->addComponent<engine::AxisButton>();
        // The pedal carries full throttle and the S key together, which is why the screen case has
        // nothing to do in its throttle step.
        screenBrake->axisName = "Vertical";
        screenBrake->value = 1.0f;
        screenBrake->keys = {"S"};
        Buggy buggy = onTheRoad();
        c.throttle();
        steps(kStepsPerSecond);
        // Throttle alone must leave the brakes off. Only then does the torque measured below
        // belong to the hard brake.
        for (const auto& wheel : buggy.car->wheelColliders) ASSERT_EQ(wheel->brakeTorque(), 0.0f);
        c.hardBrake();
        steps(2);
        // The brake has to win over a throttle that is still there, not merely take its place.
        EXPECT_GT(buggy.car->VerticalAxis, 0.0f) << "the throttle is still held";
        for (const auto& wheel : buggy.car->wheelColliders)
            EXPECT_EQ(wheel->brakeTorque(), Car::kHardBrakeTorque);
    }
}

TEST_F(RaycastCar, ThePickupsAreCollectedWithSoundsTheSoundPlayerHas) {
    engine::SceneObject* sounds =
        engine::spawn(world, scenes.templates().get("SoundController"), engine::Vec3{0.0f});
    ASSERT_NE(sounds, nullptr);
    auto* player = sounds->component<SoundController>();
    engine::SceneObject* nitrous = engine::spawn(world, scenes.templates().get("NitrousPickup"),
                                                 engine::Vec3{10.0f, 1.0f, 0.0f});
    engine::SceneObject* magnet = engine::spawn(world, scenes.templates().get("MagnetPickup"),
                                                engine::Vec3{16.0f, 1.0f, 0.0f});
    ASSERT_NE(nitrous, nullptr);
    ASSERT_NE(magnet, nullptr);
    // The returned handle is not kept, but the buggy stays in the world and drives through the
    // pickups at 10 and 16.
    ASSERT_NE(onTheRoad().car, nullptr);
    axis("Vertical", 1.0f);
    steps(6 * kStepsPerSecond);
    EXPECT_FALSE(nitrous->activeSelf());
    EXPECT_FALSE(magnet->activeSelf());
    EXPECT_TRUE(Car::hasNitrous);

    // The pickups' sounds are the sound player's own entries, with clips on disk.
    const engine::AudioSource* loop = nullptr;
    // A loop goes by the name of the object that carries its source, while a single shot goes by
    // the name in its own entry.
    for (const auto& source : player->loopSounds) {
        if (source && source->object().name() == Car::kNitrousPickupSound) loop = source.get();
    }
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->enabled()) << "the nitrous loop plays";
    EXPECT_TRUE(fs::exists(gameAssets / "audio" / (loop->clipName() + ".wav")));
    const SoundsAndName* zap = nullptr;
    for (const SoundsAndName& entry : player->SingleShotSounds) {
        if (entry.name == Car::kMagnetPickupSound) zap = &entry;
    }
    ASSERT_NE(zap, nullptr);
    EXPECT_TRUE(fs::exists(gameAssets / "audio" / (zap->clip + ".wav")));
}

TEST_F(RaycastCar, ThePickupsHissLastsUntilItsNitrousHasBeenBurnt) {
    struct Case {
        const char* how;
        float tank;           // fuel when the boost starts
        int boostSteps;       // physics steps Space is held
        bool loopAfterwards;  // the hiss still plays once the boost is over
    };
    // At 100 units a second the first case burns 100 of its 1000 and stops on release. In the
    // second, 50 units last 25 steps, so the tank is dry long before the 100 steps are over. The
    // third never presses Space, so the hiss must go on.
    const Case cases[] = {{"let go after a second", 1000.0f, kStepsPerSecond, false},
                          {"held until the tank is empty", 50.0f, 2 * kStepsPerSecond, false},
                          {"not yet burnt", 1000.0f, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        world.destroyAllObjects();
        // Clearing the world leaves this static as it was, and the check after the drive would
        // then pass without any pickup.
        Car::hasNitrous = false;
        ear = world.createObject("Hud")->addComponent<HudEar>();
        engine::SceneObject* sounds =
            engine::spawn(world, scenes.templates().get("SoundController"), engine::Vec3{0.0f});
        ASSERT_NE(sounds, nullptr);
        const engine::AudioSource* loop = nullptr;
        for (const auto& source : sounds->component<SoundController>()->loopSounds) {
            if (source && source->object().name() == Car::kNitrousPickupSound) loop = source.get();
        }
        ASSERT_NE(loop, nullptr);
        ASSERT_NE(engine::spawn(world, scenes.templates().get("NitrousPickup"),
                                engine::Vec3{8.0f, 1.0f, 0.0f}),
                  nullptr);
        Buggy buggy = onTheRoad();
        axis("Vertical", 1.0f);
        steps(3 * kStepsPerSecond);
        ASSERT_TRUE(Car::hasNitrous);
        // The hiss has to be heard before the boost, or its silence afterwards would prove
        // nothing.
        ASSERT_TRUE(loop->enabled()) << "the pickup's hiss plays";

        if (c.boostSteps > 0) {
            // Set after the pickup has been taken, so the boost starts from exactly this amount.
            buggy.car->NitrousAmount = c.tank;
            press(engine::Key::Space);
            steps(c.boostSteps);
            input.push(engine::InputEvent::keyUp(engine::Key::Space));
        }
        // Gives the release of the key time to reach the car.
        steps(2);
        EXPECT_EQ(loop->enabled(), c.loopAfterwards);
        axis("Vertical", 0.0f);
        steps(1);
    }
}

TEST(RaycastCarScene, AScanSaysWhenTheDoorAnimatorIsMissingOrHasNoDoors) {
    struct Case {
        const char* animator;  // the Playeranimator field, as the scene writes it
        const char* controller;
        const char* complaint;  // empty: the scene is fine
    };
    const Case cases[] = {
        {"Buggy", "BuggyDoors", "Playeranimator"},  // the car itself has no animator
        {"Buggy/Doors", "CountDown", "doorState"},
        {"Buggy/Doors", "BuggyDoors", ""},
        {"null", "BuggyDoors", ""},
    };
    engine::TypeRegistry registry;
    app::registerAllTypes(registry);
    const testing_support::TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animator) + " with " + c.controller);
        const fs::path file = folder / "buggy.json";
        // A missing animator must be written as a bare JSON null. In quotes it would be the path
        // of an object called null.
        const std::string animator =
            std::string(c.animator) == "null" ? "null" : "\"" + std::string(c.animator) + "\"";
        // The stream is a temporary that is destroyed at the end of this statement, so the text is
        // flushed and the file closed before validation opens it.
        std::ofstream(file) << R"({"objects": [{"name": "Buggy", "components": [
            {"type": "Rigidbody", "mass": 900},
            {"type": "Car"},
            {"type": "CarRayControl", "FrontRaytranfrom": "Buggy/Front",
             "BackRayTransfrom": "Buggy/Back", "Playeranimator": )"
                            << animator << R"(}],
          "children": [{"name": "Front"}, {"name": "Back"},
            {"name": "Doors", "components": [{"type": "Animator", "controller": ")"
                            << c.controller << R"("}],
              "children": [{"name": "DoorL"}, {"name": "DoorR"}]}]}]})";
        const engine::LoadErrors errors =
            engine::SceneManager::validateFile(registry, gameAssets, file);
        std::string said;
        for (const engine::LoadError& error : errors) said += error.describe() + "\n";
        // A case without a complaint must load with no errors whatever. For the others it is
        // enough that the errors mention the field or the animator bool at fault.
        if (std::string(c.complaint).empty()) {
            EXPECT_TRUE(errors.empty()) << said;
        } else {
            EXPECT_NE(said.find(c.complaint), std::string::npos) << said;
        }
    }
}

}  // namespace
}  // namespace vehicle_testing

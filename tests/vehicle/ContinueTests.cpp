// Continuing after a crash: back to the last checkpoint passed, or a level restart
// when there is none.

#include <gtest/gtest.h>

#include <string>

#include "CrashWorld.h"
#include "vehicle/CarCheckPoint.h"
#include "vehicle/CarCrashScript.h"
#include "vehicle/CollisionHandler.h"

namespace crash_testing {
namespace {

// What the HUD does on "crashCar" and on the fail menu, as far as the car sees it.
void markDeadAndPause(engine::World& world, CarUserControl& controller) {
    // The continue test expects the reset to undo each of these three: the state back to Alive,
    // the controller enabled and the time scale back to 1.
    controller.currentState = PlayerStates::Dead;
    controller.setEnabled(false);
    world.setTimeScale(0.0f);
}

TEST_F(CrashWorld, ContinueBeforeAnyCheckpointRestartsTheLevel) {
    place("Bomb", {5.0f, 0.9f, 0.0f});
    launchCar(8.0f);
    seconds(2.0f);
    ASSERT_TRUE(carIsBurning());
    // A counted load alone would not show that the old level went. This reference has to come up
    // empty once the car it points at is destroyed.
    const engine::Ref<engine::SceneObject> oldCar = &car();
    const int loads = scenes.loadsCompleted();

    carPart<CarCheckPoint>().ResetCarToCheckPoint();
    // The restart may take some frames, so this steps one frame at a time until the load count
    // moves, and gives up after 30.
    for (int frame = 0; frame < 30 && scenes.loadsCompleted() == loads; ++frame) frames(1);

    EXPECT_EQ(scenes.loadsCompleted(), loads + 1);
    EXPECT_EQ(world.activeSceneName(), "desert01");
    EXPECT_FALSE(oldCar);
    EXPECT_FALSE(CollisionHandler::explosionExists());
    // carPart looks the car up by name on each call, so this reads the new level's car and not the
    // one that burned.
    EXPECT_EQ(carPart<CarCheckPoint>().checkPointCount, 0);
    EXPECT_EQ(world.find("Bomb"), nullptr);
}

// The checkpoint stands at x = 5 and the bomb at x = 12, so a car rolling along +X passes the one
// before it hits the other. The test then checks the reset in three stages: at once after the
// call, two frames later, and through a second crash into the same bomb.
TEST_F(CrashWorld, ContinueAfterACheckpointPutsTheCarBackThereReadyToCrashAgain) {
    engine::SceneObject& checkpoint = place("CHECKPOINT", {5.0f, 2.0f, 0.0f});
    engine::SceneObject& bomb = place("Bomb", {12.0f, 0.9f, 0.0f});
    // The car's own figures as spawned, which the crash's dead stop took away.
    const float ownMass = carBody().mass();
    const float ownTorque = carPart<CarController>().m_FullTorqueOverAllWheels;
    launchCar(8.0f);
    seconds(2.5f);
    ASSERT_TRUE(carIsBurning());
    // The spent bomb is switched off but still exists, which is why the same reference can be
    // asked again after the reset.
    ASSERT_FALSE(bomb.activeSelf());
    auto& controller = carPart<CarUserControl>();
    markDeadAndPause(world, controller);
    // Drops what the crash said, so that entries 0 to 2 below come from the reset alone and their
    // order can be checked.
    heard().clear();

    carPart<CarCheckPoint>().ResetCarToCheckPoint();

    // No frame runs between the reset and these checks, so everything down to the three bus lines
    // has to happen inside the call itself, even though the time scale was 0 when it was made.
    const engine::Vec3 returnPosition =
        checkpoint.transform().find("ReturnPosition")->worldPosition();
    const engine::Vec3 position = car().transform().worldPosition();
    EXPECT_NEAR(glm::distance(position, returnPosition), 0.0f, 1e-3f);
    const engine::Vec3 facing = car().transform().forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(carBody().velocity()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(carBody().angularVelocity()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(carBody().mass(), ownMass);
    EXPECT_FLOAT_EQ(carBody().drag(), 0.0f);
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(CollisionHandler::explosionExists());
    EXPECT_TRUE(controller.enabled());
    EXPECT_EQ(controller.currentState, PlayerStates::Alive);
    EXPECT_FLOAT_EQ(carPart<CarController>().m_FullTorqueOverAllWheels, ownTorque);
    EXPECT_TRUE(carPart<CarController>().enabled());
    EXPECT_TRUE(bomb.activeSelf());  // the level's hazards are whole again
    ASSERT_EQ(heard().size(), 3u);
    EXPECT_EQ(heard()[0].what, "reset");
    EXPECT_EQ(heard()[1].what, "stop FireLoop");
    EXPECT_EQ(heard()[2].what, "loop BG_MUSIC");

    frames(2);
    // The guard was already clear right after the call; by now the explosion object must also be
    // gone from under the car.
    EXPECT_FALSE(car().transform().find("Explosion") != nullptr);
    launchCar(8.0f);
    seconds(2.0f);
    EXPECT_TRUE(carIsBurning());
    // The list was last cleared before the reset, so one report means that the second crash was
    // reported and the first was not repeated.
    EXPECT_EQ(countHeard("script crashCar"), 1);
}

TEST_F(CrashWorld, ContinuingTwiceBeforeAnyCheckpointReloadsTheLevelOnce) {
    place("Bomb", {5.0f, 0.9f, 0.0f});
    launchCar(8.0f);
    seconds(2.0f);
    ASSERT_TRUE(carIsBurning());
    const int loads = scenes.loadsCompleted();
    carPart<CarCheckPoint>().ResetCarToCheckPoint();
    // No frame passes between the two calls, so the second one arrives while the first restart may
    // still be pending. It must not ask for another load, and the two seconds that follow give an
    // extra one time to show.
    carPart<CarCheckPoint>().ResetCarToCheckPoint();
    seconds(2.0f);
    EXPECT_EQ(scenes.loadsCompleted(), loads + 1);
}

TEST_F(CrashWorld, AQuickContinueLeavesNoStepOfTheEndedCrashBehind) {
    place("CHECKPOINT", {5.0f, 2.0f, 0.0f});
    engine::SceneObject& bomb = place("Bomb", {12.0f, 0.9f, 0.0f});
    // Road for the long drive below: centred at x = 140 and 200 long, it runs from x = 40 to x =
    // 240 with its top at y = 0.
    box("RoadOn", "Ground", {140.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 10.0f}, false);
    launchCar(8.0f);
    ASSERT_TRUE(framesUntil([&] { return carIsBurning(); }, 90));
    world.destroy(&bomb);  // the way on is clear: whatever stops the car is the old crash
    // Continue before the crash has even been reported, as a player quick on the
    // button does, and once more straight after.
    heard().clear();
    carPart<CarCheckPoint>().ResetCarToCheckPoint();
    carPart<CarCheckPoint>().ResetCarToCheckPoint();
    seconds(0.5f);
    holdThrottle(1.0f);
    // With the half second before it this makes 6.5 s since the reset, long enough for the late
    // steps of the old crash, its report and its stop, to show if they were still pending.
    seconds(6.0f);
    EXPECT_EQ(countHeard("script crashCar"), 0);
    EXPECT_TRUE(carPart<CarUserControl>().enabled());
    EXPECT_EQ(carPart<CarUserControl>().currentState, PlayerStates::Alive);
    // Not stopped to the wreck's unit-speed drift five seconds after the blast.
    EXPECT_GT(glm::length(carBody().velocity()), 3.0f);
}

TEST_F(CrashWorld, PassingACheckpointChimesAndShowsTheNoticeForAMoment) {
    place("CHECKPOINT", {5.0f, 2.0f, 0.0f});
    launchCar(8.0f);
    auto& checkPoint = carPart<CarCheckPoint>();
    // Stops on the frame the checkpoint counts, so the notice is timed from there: still up after
    // 1.2 s, gone after 1.7 s.
    ASSERT_TRUE(framesUntil([&] { return checkPoint.checkPointCount == 1; }, 90));
    EXPECT_EQ(countHeard(std::string("sound ") + CarCheckPoint::kPassClip), 1);
    EXPECT_TRUE(checkPoint.noticeShowing());
    seconds(1.2f);
    EXPECT_TRUE(checkPoint.noticeShowing());
    seconds(0.5f);
    EXPECT_FALSE(checkPoint.noticeShowing());

    // A continue puts the car back inside that checkpoint: no second chime or notice.
    checkPoint.ResetCarToCheckPoint();
    seconds(0.5f);
    EXPECT_EQ(countHeard(std::string("sound ") + CarCheckPoint::kPassClip), 1);
    EXPECT_FALSE(checkPoint.noticeShowing());
}

TEST_F(CrashWorld, FlipSeenBeforeTheResetDoesNotBlowUpTheUprightCar) {
    place("CHECKPOINT", {5.0f, 2.0f, 0.0f});
    launchCar(8.0f);
    seconds(1.0f);
    // The 180 degree roll puts the car on its roof while the 90 degree yaw keeps it heading along
    // +X.
    car().transform().setWorldPositionAndRotation({10.0f, 1.5f, 0.0f},
                                                  engine::quatFromEuler({0.0f, 90.0f, 180.0f}));
    seconds(1.0f);
    ASSERT_TRUE(carPart<CarCrashScript>().isFliped);

    carPart<CarCheckPoint>().ResetCarToCheckPoint();
    // A ground trigger is what blows up a car on its roof. This one is put around the car before
    // any frame has run, so a flip still remembered from before the reset would set the crash off.
    box("Patch", "Ground", car().transform().worldPosition(), {3.0f, 3.0f, 3.0f}, true);
    seconds(1.5f);
    EXPECT_EQ(countHeard("script crashCar"), 0);
    EXPECT_FALSE(CollisionHandler::explosionExists());
}

struct CheckPointNameCase {
    const char* name;
    bool counts;
};

class CheckPointNames : public CrashWorld,
                        public ::testing::WithParamInterface<CheckPointNameCase> {};

// The gate is untagged, so the name alone decides. It reaches from y = -2 to 4 and z = -3 to 3,
// across the path of the car. Its child is called "Marker" and is still expected to become the
// return position, so that child need not be named "ReturnPosition".
TEST_P(CheckPointNames, OnlyCapitalCheckpointNamesMoveTheReturnPosition) {
    engine::SceneObject& gate =
        box(GetParam().name, "Untagged", {5.0f, 1.0f, 0.0f}, {1.0f, 6.0f, 6.0f}, true);
    engine::SceneObject* marker = world.createObject("Marker", &gate.transform());
    marker->transform().setLocalPosition({0.0f, 0.5f, 0.0f});
    launchCar(8.0f);
    seconds(1.5f);
    auto& checkPoints = carPart<CarCheckPoint>();
    EXPECT_EQ(checkPoints.checkPointCount, GetParam().counts ? 1 : 0);
    EXPECT_EQ(checkPoints.currentCheckPoint.get(),
              GetParam().counts ? marker : world.find("SpawnPoint"));
}

// "Gate_CHECKPOINT_2" shows that the word may stand anywhere in the name, the last two that its
// case matters. The names also become test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, CheckPointNames,
                         ::testing::Values(CheckPointNameCase{"CHECKPOINT", true},
                                           CheckPointNameCase{"Gate_CHECKPOINT_2", true},
                                           CheckPointNameCase{"CheckPoint", false},
                                           CheckPointNameCase{"checkpoint", false}),
                         [](const auto& nameCase) { return std::string(nameCase.param.name); });

TEST_F(CrashWorld, CheckpointWithoutAMarkerKeepsTheLastReturnPosition) {
    box("CHECKPOINT", "Untagged", {5.0f, 1.0f, 0.0f}, {1.0f, 6.0f, 6.0f}, true);
    launchCar(8.0f);
    seconds(1.5f);
    EXPECT_EQ(carPart<CarCheckPoint>().checkPointCount, 1);
    EXPECT_EQ(carPart<CarCheckPoint>().currentCheckPoint.get(), world.find("SpawnPoint"));
    // Continuing goes back to the spawn point rather than failing.
    carPart<CarCheckPoint>().ResetCarToCheckPoint();
    EXPECT_NEAR(glm::distance(car().transform().worldPosition(),
                              world.find("SpawnPoint")->transform().worldPosition()),
                0.0f, 1e-3f);
}

struct MusicCase {
    const char* scene;
    const char* music;
};

class Music : public CrashWorld, public ::testing::WithParamInterface<MusicCase> {
protected:
    // The base constructor loads the scene, so the parameter has to be handed over here; gtest
    // sets it before it builds the fixture.
    Music() : CrashWorld(GetParam().scene) {}
};

TEST_P(Music, ContinueStartsTheWorldsMusic) {
    place("CHECKPOINT", {5.0f, 2.0f, 0.0f});
    launchCar(8.0f);
    seconds(1.5f);
    // Forgets loops started while the level loaded, so the one counted below belongs to the
    // continue.
    heard().clear();
    carPart<CarCheckPoint>().ResetCarToCheckPoint();
    EXPECT_EQ(countHeard(std::string("loop ") + GetParam().music), 1);
}

INSTANTIATE_TEST_SUITE_P(Worlds, Music,
                         ::testing::Values(MusicCase{"desert01", "BG_MUSIC"},
                                           MusicCase{"DESERT_night", "BG_MUSIC"},
                                           MusicCase{"portarea07", "PortAreaMusic"}),
                         [](const auto& musicCase) { return std::string(musicCase.param.scene); });

// A level run to its crash, as a value a test can end when it likes.
struct CrashedLevel : CrashWorld {
    CrashedLevel() {
        place("Bomb", {5.0f, 0.9f, 0.0f});
        launchCar(8.0f);
        seconds(1.0f);
    }
    // gtest leaves TestBody pure virtual; this empty one lets the fixture be created as an
    // ordinary object.
    void TestBody() override {}
};

// A plain TEST, because a fixture would keep a world of its own alive throughout. The inner block
// ends the first level, and the shared explosion reference must then be empty, or the next level's
// bomb would be ignored.
TEST(ExplosionGuard, GoesWithTheWorldOfItsExplosion) {
    {
        CrashedLevel level;
        ASSERT_TRUE(CollisionHandler::explosionExists());
    }
    EXPECT_FALSE(CollisionHandler::explosionExists());
    EXPECT_EQ(CollisionHandler::expObj.get(), nullptr);
    // A new level crashes as the first did.
    CrashedLevel next;
    EXPECT_TRUE(CollisionHandler::explosionExists());
}

}  // namespace
}  // namespace crash_testing

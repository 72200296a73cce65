// The level's opening fly-over: which set plays, where it flies, how holding the
// screen hurries it, and how it hands the camera and the car over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraWorld.h"
#include "core/ZorEvents.h"
#include "engine/anim/AnimatorController.h"
#include "ui/ZorAnimState.h"

namespace camera_testing {
namespace {

// Writes "<event> <sound>" for each sound event it hears.
class SoundLog : public engine::Behaviour {
public:
    // Paired with onDisable because the events belong to no world and outlive this one; a log left
    // subscribed could be called after it is destroyed.
    void onEnable() override {
        ZorEvents::PlaySingleShotClip.subscribe<&SoundLog::OneShot>(*this);
        ZorEvents::PlayLoopSound.subscribe<&SoundLog::LoopOn>(*this);
        ZorEvents::StopLoopSound.subscribe<&SoundLog::LoopOff>(*this);
    }
    void onDisable() override {
        ZorEvents::PlaySingleShotClip.unsubscribe<&SoundLog::OneShot>(*this);
        ZorEvents::PlayLoopSound.unsubscribe<&SoundLog::LoopOn>(*this);
        ZorEvents::StopLoopSound.unsubscribe<&SoundLog::LoopOff>(*this);
    }
    void OneShot(const Sender& sender) { note("PlaySingleShotClip", sender); }
    void LoopOn(const Sender& sender) { note("PlayLoopSound", sender); }
    void LoopOff(const Sender& sender) { note("StopLoopSound", sender); }
    std::vector<std::string> heard;

private:
    // Adds one entry for each event, such as "PlayLoopSound Whoosh"; a sender that carries no text
    // is written as "?".
    void note(const char* event, const Sender& sender) {
        heard.push_back(std::string(event) + " " + std::string(sender.text().value_or("?")));
    }
};

using FlyOver = CameraWorld;

// Levels can share a set: desert17 and desert18 both get FlyOver3, and desert01 and portarea01
// both get FlyOver0.
TEST_F(FlyOver, SetIsChosenByTheLevelsNameInAnyCase) {
    const struct {
        const char* scene;
        const char* controller;
    } cases[] = {
        {"desert01", "FlyOver0"},
        {"desert03", "FlyOver1"},
        {"Desert15", "FlyOver2"},
        {"Desert17", "FlyOver3"},
        {"desert18", "FlyOver3"},
        {"DESERT20", "FlyOver4"},
        {"portarea07", "FlyOver5"},
        {"PortArea18", "FlyOver6"},
        {"portarea01", "FlyOver0"},
        // A name that merely contains a level's name counts as that level.
        {"bonusdesert17b", "FlyOver3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        loadCourse(c.scene);
        const engine::ControllerRef& playing = cameraAnimator().controller();
        ASSERT_TRUE(playing);
        EXPECT_EQ(playing->name, c.controller);
        EXPECT_EQ(cameraAnimator().currentStateName(), "FlyOver");
    }
}

TEST_F(FlyOver, CarriesTheCameraFromTheFinishPastTheSpawnPointThenHandsOver) {
    loadCourse("desert01");
    // The follow camera parks the camera far off on creation; the fly-over starts
    // at the finish all the same, without mistaking that for a hand-over.
    EXPECT_NEAR(camera().transform().worldPosition().x, kFinishX, 1.0f);
    EXPECT_FALSE(followCamera().enabled());
    EXPECT_FALSE(car().enabled());

    float lastX = camera().transform().worldPosition().x;
    // The wait's condition doubles as a probe: at each check it compares x with the last one seen,
    // allowing 0.0001 for rounding. Once x has grown by more than that, the flag stays false, so a
    // brief turn back is still caught after the wait.
    bool alwaysTowardSpawn = true;
    ASSERT_TRUE(framesUntil(
        [&] {
            const float x = camera().transform().worldPosition().x;
            alwaysTowardSpawn = alwaysTowardSpawn && x <= lastX + 1e-4f;
            lastX = x;
            return followCamera().enabled();
        },
        300));
    EXPECT_TRUE(alwaysTowardSpawn);
    // lastX is now the camera's place at the hand-over: it has flown from about 110 down past the
    // spawn point at 4.
    EXPECT_LT(lastX, kSpawnX);

    // The checks below need to hold only one frame after the follow camera comes on.
    frames(1);
    EXPECT_FALSE(flyOver().enabled());
    EXPECT_FALSE(cameraAnimator().enabled());
    EXPECT_TRUE(car().enabled());
    // The car's control is enabled by now, but the start-up delay is still running, so the car is
    // not yet set going.
    EXPECT_FALSE(followCamera().reachTargetSpeed);
}

TEST_F(FlyOver, HoldingTheScreenHurriesItUntilTheCarIsSetGoing) {
    loadCourse("desert01");
    input.push(engine::InputEvent::pointerDown({400.0f, 300.0f}));
    frames(10);
    EXPECT_NEAR(world.time().timeScale, 3.0f, 1e-4f);

    input.push(engine::InputEvent::pointerUp({400.0f, 300.0f}));
    frames(1);
    // Read from the run, not taken to be 3, because the release itself may have changed it. What
    // matters is that the scale then stays put through the hand-over and returns to 1 only when
    // the start-up delay ends.
    const float hurried = world.time().timeScale;
    ASSERT_TRUE(framesUntil([&] { return followCamera().enabled(); }, 300));
    EXPECT_FLOAT_EQ(world.time().timeScale, hurried);

    // The car goes live, and time runs normally again, when the start-up delay ends.
    ASSERT_TRUE(framesUntil([&] { return followCamera().reachTargetSpeed; }, 300));
    EXPECT_FLOAT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(car().currentState, PlayerStates::Alive);
}

TEST_F(FlyOver, HoldingTheScreenDoesNotUnpauseTheGame) {
    loadCourse("desert01");
    // The pause comes before the press, so a hold that set the scale without looking at it would
    // start the paused game again.
    world.setTimeScale(0.0f);
    input.push(engine::InputEvent::pointerDown({400.0f, 300.0f}));
    frames(10);
    EXPECT_FLOAT_EQ(world.time().timeScale, 0.0f);
    EXPECT_FALSE(followCamera().enabled());
}

// No frame runs between the two play calls and the checks, so the state's enter and exit calls
// must take effect inside play itself. With Event neither call may act, and the fly-over keeps the
// camera.
TEST_F(FlyOver, AnimationStateHandsOverOnEnterOnly) {
    const struct {
        ExecuteAt occurance;
        bool handsOver;
    } cases[] = {
        {ExecuteAt::EnterState, true}, {ExecuteAt::ExitState, false}, {ExecuteAt::Event, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.occurance));
        loadCourse("desert01");
        // Set after the load, because each load brings the camera back with the template's values
        // and undoes the last case's hand-over. Only the moment is changed; the action stays the
        // template's own, which the EnterState case shows to be the hand-over.
        camera().component<ZorAnimState>()->Occurance = c.occurance;
        // Into the state the hand-over listens to, and out of it again.
        cameraAnimator().play("HandOver");
        cameraAnimator().play("FlyOver");
        EXPECT_EQ(followCamera().enabled(), c.handsOver);
        EXPECT_EQ(flyOver().enabled(), !c.handsOver);
    }
}

TEST_F(FlyOver, AnimationStatePlaysItsSoundWhenItSays) {
    const struct {
        ExecuteAt occurance;
        selectedAction action;
        std::vector<std::string> heard;  // entering, then leaving, the state
    } cases[] = {
        {ExecuteAt::EnterState, selectedAction::PlaySingleShotSound, {"PlaySingleShotClip Whoosh"}},
        {ExecuteAt::ExitState, selectedAction::PlayloopSound, {"PlayLoopSound Whoosh"}},
        {ExecuteAt::EnterState, selectedAction::StopLoopSound, {"StopLoopSound Whoosh"}},
        {ExecuteAt::Event, selectedAction::PlaySingleShotSound, {}},
        {ExecuteAt::EnterState, selectedAction::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        loadCourse("desert01");
        // Created after the load, so sounds played while the course starts are not in the list,
        // and new for each case, so the list begins empty.
        auto* log = world.createObject("Log")->addComponent<SoundLog>();
        auto* actions = camera().component<ZorAnimState>();
        actions->Occurance = c.occurance;
        // Replaces the template's hand-over action, which is why the follow camera must still be
        // off at the end of each case.
        actions->action = c.action;
        actions->soundName = "Whoosh";
        cameraAnimator().play("HandOver");
        cameraAnimator().play("FlyOver");
        // Compares the whole list, so an action that fired on both entering and leaving would give
        // two entries and fail. The list does not tell which of the two moments an entry came
        // from.
        EXPECT_EQ(log->heard, c.heard);
        EXPECT_FALSE(followCamera().enabled());
    }
}

}  // namespace
}  // namespace camera_testing

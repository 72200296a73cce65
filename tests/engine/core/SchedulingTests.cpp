// Clocks, physics steps, delayed calls and routines.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/HookRecorder.h"

using testing_support::DelayedPinger;
using testing_support::hookLog;
using testing_support::HookRecorder;

namespace {

// Runs a world through many short frames and checks what its clock sets off: physics steps,
// delayed and repeating calls, and routines. The time scale stretches or stops that clock, so
// tests pause by setting it to 0 and go on running frames. Results are read from the step counter,
// the hook log or the pinger's own flag.
class Scheduling : public ::testing::Test {
protected:
    Scheduling() {
        testing_support::registerTestTypes(registry);
        hookLog().clear();
    }
    void run(float seconds, float frame = 1.0f / 30.0f) {
        // Adding 0.5 rounds to the nearest whole frame; a quotient just under 30 would otherwise
        // be cut to 29.
        const int frames = static_cast<int>(seconds / frame + 0.5f);
        for (int i = 0; i < frames; ++i) world.runFrame(frame);
    }
    engine::TypeRegistry registry;
    engine::World world{registry};
};

TEST_F(Scheduling, PhysicsStepsFollowScaledTime) {
    run(1.0f);
    // Fifty steps in one second make a step 0.02 s long, so at 30 frames a second some frames run
    // two steps.
    EXPECT_EQ(world.time().physicsStepCount, 50u);
    world.setTimeScale(0.0f);
    run(1.0f);
    EXPECT_EQ(world.time().physicsStepCount, 50u) << "no steps while paused";
    world.setTimeScale(2.0f);
    run(1.0f);
    // One second at double speed counts as two: 50 + 100 steps.
    EXPECT_EQ(world.time().physicsStepCount, 150u);
}

TEST_F(Scheduling, DelayedCallsStandStillWhilePaused) {
    auto* recorder = world.createObject("Timer")->addComponent<HookRecorder>();
    recorder->callLater("Ping", 0.5f);
    run(0.3f);
    world.setTimeScale(0.0f);
    run(2.0f);
    EXPECT_TRUE(hookLog().only("Ping").empty());
    world.setTimeScale(1.0f);
    // Only unpaused time counts: 0.3 + 0.3 = 0.6 s, past the 0.5 s delay.
    run(0.3f);
    EXPECT_EQ(hookLog().only("Ping").size(), 1u);
}

TEST_F(Scheduling, RepeatingCallsAndCancelling) {
    auto* recorder = world.createObject("Timer")->addComponent<HookRecorder>();
    recorder->callEvery("Ping", 0.1f, 0.25f);
    run(1.0f);  // 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(hookLog().only("Ping").size(), 4u);
    EXPECT_TRUE(recorder->hasPendingCall("Ping"));
    recorder->cancelCalls("Ping");
    run(1.0f);
    EXPECT_EQ(hookLog().only("Ping").size(), 4u);
    EXPECT_FALSE(recorder->hasPendingCall());
}

TEST_F(Scheduling, DelayedCallsOfADestroyedBehaviourAreDropped) {
    engine::SceneObject* timer = world.createObject("Timer");
    timer->addComponent<HookRecorder>()->callLater("Ping", 0.2f);
    world.destroy(timer);
    run(1.0f);
    EXPECT_TRUE(hookLog().only("Ping").empty());
}

TEST_F(Scheduling, RoutineWaitsScaledTime) {
    auto* pinger = world.createObject("Pinger")->addComponent<DelayedPinger>();
    pinger->delay = 2.0f;
    pinger->Begin();
    world.setTimeScale(0.0f);
    run(5.0f);
    EXPECT_FALSE(pinger->pinged);
    world.setTimeScale(1.0f);
    run(1.9f);
    EXPECT_FALSE(pinger->pinged);
    // Brings the scaled time from 1.9 to 2.1 s, just past the 2 s delay.
    run(0.2f);
    EXPECT_TRUE(pinger->pinged);
}

TEST_F(Scheduling, DeactivatingTheObjectDropsTheRoutineForGood) {
    engine::SceneObject* object = world.createObject("Pinger");
    auto* pinger = object->addComponent<DelayedPinger>();
    pinger->delay = 2.0f;
    pinger->Begin();
    run(1.0f);
    object->setActive(false);
    // No frame runs between the two calls, yet the routine is gone; the 3 s that follow would have
    // been enough to finish it.
    object->setActive(true);
    run(3.0f);
    EXPECT_FALSE(pinger->pinged);
}

TEST_F(Scheduling, DisablingOnlyTheBehaviourKeepsTheRoutine) {
    auto* pinger = world.createObject("Pinger")->addComponent<DelayedPinger>();
    pinger->delay = 1.0f;
    pinger->Begin();
    // The object stays active, and that is what the routine depends on.
    pinger->setEnabled(false);
    run(1.5f);
    EXPECT_TRUE(pinger->pinged);
}

TEST_F(Scheduling, ARoutineCannotStartOnAnInactiveObject) {
    engine::SceneObject* object = world.createObject("Pinger");
    auto* pinger = object->addComponent<DelayedPinger>();
    object->setActive(false);
    // The start is dropped, not put off until the object is active again.
    pinger->Begin();
    object->setActive(true);
    run(2.0f);
    EXPECT_FALSE(pinger->pinged);
}

TEST_F(Scheduling, RandomRunsRepeatFromTheSameSeed) {
    engine::Random first(42), second(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(first.range(0, 1000), second.range(0, 1000));
    for (int i = 0; i < 1000; ++i) {
        // The high end is left out: range(0, 4) gives 0 to 3.
        const int value = first.range(0, 4);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 4);
    }
    EXPECT_EQ(first.range(5, 5), 5) << "an empty range gives its low end";
}

}  // namespace

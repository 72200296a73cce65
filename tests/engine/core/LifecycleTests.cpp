// Hook order and lifetime of objects and behaviours.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/HookRecorder.h"

using testing_support::hookLog;
using testing_support::HookRecorder;

namespace {

// Steps a World by hand and compares the lines that HookRecorder behaviours leave in the shared
// hook log with the expected order of hooks. Changes such as adding, enabling or activating can
// log lines at once, while frame hooks, queued messages and deferred destruction need a runFrame
// call. The log is shared beyond a single test, so the fixture empties it, and many tests empty it
// again after their set-up so that just the step under test is compared. References and look-ups
// show which objects are still alive or can be found.
class Lifecycle : public ::testing::Test {
protected:
    Lifecycle() {
        testing_support::registerTestTypes(registry);
        hookLog().clear();
    }
    // Declared before the world, which is built from it and is therefore destroyed first.
    engine::TypeRegistry registry;
    engine::World world{registry};
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInOrderOverTheFirstFrames) {
    engine::SceneObject* car = world.createObject("Car");
    car->addComponent<HookRecorder>();
    // Both hooks run inside addComponent, before any frame.
    EXPECT_EQ(hookLog().lines, (Lines{"Car.create", "Car.enable"}));

    hookLog().clear();
    world.runFrame(0.02f);
    EXPECT_EQ(hookLog().lines,
              (Lines{"Car.firstFrame", "Car.physicsStep", "Car.frame", "Car.afterFrame"}));
}

TEST_F(Lifecycle, DisablingAndEnablingABehaviourCallsItsHooksOnce) {
    engine::SceneObject* car = world.createObject("Car");
    auto* recorder = car->addComponent<HookRecorder>();
    world.runFrame(0.02f);
    hookLog().clear();

    recorder->setEnabled(false);
    // The repeated call changes nothing, so a single disable line is expected.
    recorder->setEnabled(false);
    world.runFrame(0.02f);
    recorder->setEnabled(true);
    world.runFrame(0.02f);
    // No second start: the first frame hook runs once in a behaviour's life.
    EXPECT_EQ(hookLog().lines, (Lines{"Car.disable", "Car.enable", "Car.physicsStep", "Car.frame",
                                      "Car.afterFrame"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesEverythingBelowOnce) {
    engine::SceneObject* level = world.createObject("Level");
    engine::SceneObject* track = world.createObject("Track", &level->transform());
    engine::SceneObject* ramp = world.createObject("Ramp", &track->transform());
    track->addComponent<HookRecorder>();
    ramp->addComponent<HookRecorder>();
    ramp->setActive(false);  // already inactive below: must not be disabled twice
    hookLog().clear();

    level->setActive(false);
    EXPECT_EQ(hookLog().lines, (Lines{"Track.disable"}));
    // The track's own flag was not touched; it counts as inactive because its parent is.
    EXPECT_FALSE(track->activeInHierarchy());

    hookLog().clear();
    level->setActive(true);
    EXPECT_EQ(hookLog().lines, (Lines{"Track.enable"}));
    // The ramp was switched off by itself, so waking the level does not wake it, and no
    // Ramp.enable is logged above.
    EXPECT_FALSE(ramp->activeInHierarchy());
}

TEST_F(Lifecycle, ABehaviourOnAnInactiveObjectWakesWhenTheObjectIsActivated) {
    engine::SceneObject* coin = world.createObject("Coin");
    coin->setActive(false);
    coin->addComponent<HookRecorder>();
    // On an inactive object even the create hook waits, not just the enable hook.
    EXPECT_TRUE(hookLog().lines.empty());
    coin->setActive(true);
    EXPECT_EQ(hookLog().lines, (Lines{"Coin.create", "Coin.enable"}));
}

TEST_F(Lifecycle, ABehaviourSwitchedOffBeforeItsFirstFrameGetsItWhenItComesBack) {
    // A menu page hidden in the frame it was built in, shown by a later click.
    engine::SceneObject* page = world.createObject("Page");
    page->addComponent<HookRecorder>();
    page->setActive(false);
    // This frame passes while the page is hidden and must not use up its first-frame hook.
    world.runFrame(0.02f);
    hookLog().clear();

    page->setActive(true);
    world.runFrame(0.02f);
    // No Page.create here: that hook ran when the component was added, before the log was cleared.
    EXPECT_EQ(hookLog().lines, (Lines{"Page.enable", "Page.firstFrame", "Page.physicsStep",
                                      "Page.frame", "Page.afterFrame"}));
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesReferences) {
    engine::SceneObject* bomb = world.createObject("Bomb");
    engine::SceneObject* fuse = world.createObject("Fuse", &bomb->transform());
    auto* recorder = fuse->addComponent<HookRecorder>();
    // A Ref goes empty once its target is destroyed, where a plain pointer would be left dangling.
    engine::Ref<engine::SceneObject> bombRef(bomb);
    engine::Ref<HookRecorder> recorderRef(recorder);
    hookLog().clear();

    // Destroying the bomb takes its child, the fuse, along; the recorder sits on the fuse to show
    // that.
    world.destroy(bomb);
    EXPECT_TRUE(bombRef) << "still there until the frame ends";
    EXPECT_EQ(world.find("Bomb"), nullptr) << "but no longer found";
    world.runFrame(0.02f);
    EXPECT_FALSE(bombRef);
    EXPECT_FALSE(recorderRef);
    // It still runs the rest of the frame it was destroyed in, then goes.
    const Lines tail(hookLog().lines.end() - 2, hookLog().lines.end());
    // The frame's own hooks may stand earlier in the log, so the last two lines are compared:
    // disable comes before destroy.
    EXPECT_EQ(tail, (Lines{"Fuse.disable", "Fuse.destroy"}));
}

TEST_F(Lifecycle, DestroyAfterADelayRunsOnScaledTime) {
    engine::SceneObject* smoke = world.createObject("Smoke");
    engine::Ref<engine::SceneObject> ref(smoke);
    world.destroy(smoke, 1.0f);
    for (int i = 0; i < 20; ++i) world.runFrame(0.04f);  // 0.8 s
    EXPECT_TRUE(ref);
    world.setTimeScale(0.0f);
    // Four seconds of frames at scale 0 add nothing, so the delay still stands at 0.8 of its 1.0
    // s.
    for (int i = 0; i < 100; ++i) world.runFrame(0.04f);
    EXPECT_TRUE(ref) << "paused time must not count";
    world.setTimeScale(1.0f);
    for (int i = 0; i < 6; ++i) world.runFrame(0.04f);  // past 1.0 s
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, HandlesOfFreedSlotsStayEmptyWhenTheSlotIsReused) {
    engine::SceneObject* first = world.createObject("First");
    engine::Ref<engine::SceneObject> stale(first);
    // Unlike destroy(), this empties references at once, without waiting for a frame to end.
    world.destroyNow(first);
    engine::SceneObject* second = world.createObject("Second");
    // If the second object takes over the first one's slot, the old handle must not start pointing
    // at it.
    EXPECT_FALSE(stale);
    EXPECT_EQ(engine::Ref<engine::SceneObject>(second).get(), second);
}

TEST_F(Lifecycle, LookUpsFindActiveObjectsOnly) {
    engine::SceneObject* spawn = world.createObject("Spawn");
    spawn->setTag("SpawnPoint");
    engine::SceneObject* hidden = world.createObject("Hidden");
    hidden->setTag("SpawnPoint");
    hidden->setActive(false);
    world.createObject("Wheel", &spawn->transform());

    EXPECT_EQ(world.findWithTag("SpawnPoint"), spawn);
    EXPECT_EQ(world.findAllWithTag("SpawnPoint").size(), 1u);
    EXPECT_EQ(world.find("Hidden"), nullptr);
    EXPECT_EQ(world.findByPath("Hidden"), hidden) << "paths reach inactive objects";
    EXPECT_EQ(world.findByPath("Spawn/Wheel")->name(), "Wheel");
    // A path whose last part is missing gives null, not the nearest parent that exists.
    EXPECT_EQ(world.findByPath("Spawn/Nothing"), nullptr);
}

// A behaviour that destroys and creates objects from its hooks.
class Spawner : public engine::Behaviour {
public:
    void onFrame() override {
        if (world().time().frameCount == 1) {
            // Destruction waits for the end of the frame, so the hook can go on using its own
            // object and world on the next line.
            world().destroy(&object());
            world().createObject("Child")->addComponent<HookRecorder>();
        }
    }
};

TEST_F(Lifecycle, AHookMayDestroyItselfAndCreateOthers) {
    world.createObject("Spawner")->addComponent<Spawner>();
    world.runFrame(0.02f);
    world.runFrame(0.02f);
    world.runFrame(0.02f);
    EXPECT_EQ(world.find("Spawner"), nullptr);
    // The spawner writes nothing to the log, so these lines can come from the child alone.
    EXPECT_EQ(hookLog().only("firstFrame"), (Lines{"Child.firstFrame"}));
    EXPECT_EQ(hookLog().only("frame").size(), 1u) << "the child updates from its next frame";
}

TEST_F(Lifecycle, SendAndBroadcastReachRegisteredMethods) {
    engine::SceneObject* hud = world.createObject("Hud");
    engine::SceneObject* panel = world.createObject("Panel", &hud->transform());
    hud->addComponent<HookRecorder>();
    panel->addComponent<HookRecorder>();
    hookLog().clear();

    // The result counts the methods reached. sendMessage stays on the object itself, so the
    // panel's recorder is not called.
    EXPECT_EQ(hud->sendMessage("Count", 3), 1);
    // A broadcast also goes down to the children, the parent first: hud and panel make 2.
    EXPECT_EQ(hud->broadcastMessage("Say", std::string("hi")), 2);
    EXPECT_EQ(hud->sendMessage("NoSuchMethod"), 0);
    EXPECT_EQ(hookLog().lines, (Lines{"Hud.Count3", "Hud.Say:hi", "Panel.Say:hi"}));
}

TEST_F(Lifecycle, QueuedMessagesArriveBetweenFrames) {
    world.createObject("SDKManager")->addComponent<HookRecorder>();
    world.runFrame(0.02f);
    hookLog().clear();
    world.messages().post({"SDKManager", "Say", "{\"param\":\"17\"}"});
    // A message to a name that matches no object is dropped and does not disturb the frame.
    world.messages().post({"Nobody", "Say", "lost"});
    EXPECT_TRUE(hookLog().lines.empty());
    world.runFrame(0.02f);
    // The message is the first line of the frame, ahead of the frame's hooks, and its text arrives
    // unchanged.
    EXPECT_EQ(hookLog().lines.front(), "SDKManager.Say:{\"param\":\"17\"}");
}

}  // namespace

// A system that writes what it hears into the hook log, after the hooks' own lines.
class EnableListener : public engine::WorldSystem {
public:
    void behaviourEnabled(engine::Behaviour& behaviour) override {
        hookLog().lines.push_back(behaviour.object().name() + ".heard");
    }
};

TEST_F(Lifecycle, SystemsHearEachBehaviourThatStartsRunningAfterItsEnableHook) {
    EnableListener listener;
    world.addSystem(listener);
    engine::SceneObject* car = world.createObject("Car");
    auto* recorder = car->addComponent<HookRecorder>();
    engine::SceneObject* ramp = world.createObject("Ramp");
    ramp->setActive(false);
    ramp->addComponent<HookRecorder>();
    EXPECT_EQ(hookLog().lines, (Lines{"Car.create", "Car.enable", "Car.heard"}))
        << "nothing is heard of a behaviour on an inactive object";

    hookLog().clear();
    recorder->setEnabled(false);
    recorder->setEnabled(true);
    // Activation runs the create hook that was held back, then enable, and then tells the systems.
    ramp->setActive(true);
    EXPECT_EQ(hookLog().lines, (Lines{"Car.disable", "Car.enable", "Car.heard", "Ramp.create",
                                      "Ramp.enable", "Ramp.heard"}));

    // Built under held hooks (a scene load): heard when the hooks are released.
    hookLog().clear();
    // While hooks are held, adding a component logs nothing, not even create; releaseHooks is
    // given the objects whose hooks should now run.
    world.holdHooks();
    engine::SceneObject* gate = world.createObject("Gate");
    gate->addComponent<HookRecorder>();
    EXPECT_TRUE(hookLog().lines.empty());
    world.releaseHooks({gate});
    EXPECT_EQ(hookLog().lines, (Lines{"Gate.create", "Gate.enable", "Gate.heard"}));
    // The world belongs to the fixture and outlives this local listener, so the listener has to be
    // taken out before it goes out of scope.
    world.removeSystem(listener);
}

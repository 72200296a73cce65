// The frame loop visits a behaviour only for the frame hooks its type overrides: the
// lists it keeps per hook must hold the same behaviours, in the same order, as one
// list of every live behaviour would, through enabling, disabling and destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RegistryBuilder.h"
#include "engine/core/World.h"
#include "support/HookRecorder.h"

using testing_support::hookLog;
using testing_support::HookRecorder;

namespace {

using Lines = std::vector<std::string>;

void note(const engine::Behaviour& behaviour, const std::string& hook) {
    hookLog().lines.push_back(behaviour.name() + "." + hook);
}

// A lift: moves on physics steps only.
class StepOnly : public engine::Behaviour {
public:
    void onPhysicsStep() override { note(*this, "physicsStep"); }
};

// A speedometer: draws in the interface pass only.
class InterfaceOnly : public engine::Behaviour {
public:
    void onInterface() override { note(*this, "interface"); }
};

// A lift with a display: the step from its base, the interface its own.
class StepAndInterface : public StepOnly {
public:
    void onInterface() override { note(*this, "interface"); }
};

// Listens for contacts, never for frames.
class NoFrameHooks : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider&) override {}
};

// Never registered: a subclass of a registered type that overrides more than it.
class UnregisteredStepAndFrame : public StepOnly {
public:
    void onFrame() override { note(*this, "frame"); }
};

// Switches another behaviour off and on again in its frame hook, as a menu page
// hides and shows its buttons: the other then comes last in every hook it has.
class Toggler : public engine::Behaviour {
public:
    void onFrame() override {
        note(*this, "frame");
        if (target == nullptr) return;
        target->setEnabled(false);
        target->setEnabled(true);
        target = nullptr;
    }
    engine::Behaviour* target = nullptr;
};

TEST(FrameHooks, ATypeOverridesTheHooksItOrItsBasesDeclare) {
    struct Case {
        const char* type;
        uint8_t hooks;
        uint8_t expected;
    };
    const Case cases[] = {
        {"StepOnly", engine::frameHooksOf<StepOnly>(), engine::kPhysicsStepHook},
        {"InterfaceOnly", engine::frameHooksOf<InterfaceOnly>(), engine::kInterfaceHook},
        {"StepAndInterface", engine::frameHooksOf<StepAndInterface>(),
         engine::kPhysicsStepHook | engine::kInterfaceHook},
        {"NoFrameHooks", engine::frameHooksOf<NoFrameHooks>(), 0},
        {"HookRecorder", engine::frameHooksOf<HookRecorder>(),
         engine::kPhysicsStepHook | engine::kFrameHook | engine::kAfterFrameHook},
    };
    for (const Case& c : cases) EXPECT_EQ(int(c.hooks), int(c.expected)) << c.type;
}

class FrameHookLists : public ::testing::Test {
protected:
    FrameHookLists() {
        testing_support::registerTestTypes(registry);
        engine::registerType<StepOnly>(registry, "StepOnly");
        engine::registerType<InterfaceOnly>(registry, "InterfaceOnly");
        engine::registerType<StepAndInterface>(registry, "StepAndInterface");
        engine::registerType<Toggler>(registry, "Toggler");
        hookLog().clear();
    }

    template <class T>
    T* add(const char* name) {
        return world.createObject(name)->addComponent<T>();
    }

    Lines frameHooksOfOneFrame() {
        hookLog().clear();
        world.runFrame(0.02f);
        Lines hooks;
        for (const std::string& line : hookLog().lines) {
            if (line.find("firstFrame") == std::string::npos) hooks.push_back(line);
        }
        return hooks;
    }

    engine::TypeRegistry registry;
    engine::World world{registry};
};

TEST_F(FrameHookLists, EachHookReachesItsBehavioursInTheOrderTheyCameAlive) {
    add<StepOnly>("Lift");
    add<HookRecorder>("Car");
    add<InterfaceOnly>("Speedometer");
    add<StepAndInterface>("Gate");
    add<UnregisteredStepAndFrame>("Ghost");
    EXPECT_EQ(frameHooksOfOneFrame(),
              (Lines{"Lift.physicsStep", "Car.physicsStep", "Gate.physicsStep", "Ghost.physicsStep",
                     "Car.frame", "Ghost.frame", "Car.afterFrame", "Speedometer.interface",
                     "Gate.interface"}))
        << "a type that was never registered keeps every hook it overrides";
}

TEST_F(FrameHookLists, ABehaviourSwitchedOffAndOnComesLastInEveryHookItHas) {
    auto* toggler = add<Toggler>("Menu");
    auto* gate = add<StepAndInterface>("Gate");
    add<StepAndInterface>("Lift");
    world.runFrame(0.02f);
    toggler->target = gate;

    // Switched in the frame hook: back in time for this frame's interface pass, and
    // from then on after the lift.
    EXPECT_EQ(frameHooksOfOneFrame(), (Lines{"Gate.physicsStep", "Lift.physicsStep", "Menu.frame",
                                             "Lift.interface", "Gate.interface"}));
    EXPECT_EQ(frameHooksOfOneFrame(), (Lines{"Lift.physicsStep", "Gate.physicsStep", "Menu.frame",
                                             "Lift.interface", "Gate.interface"}));
}

TEST_F(FrameHookLists, DestroyedAndDisabledBehavioursLeaveEveryList) {
    auto* lift = add<StepAndInterface>("Lift");
    auto* car = add<HookRecorder>("Car");
    add<StepAndInterface>("Gate");
    world.runFrame(0.02f);

    world.destroy(&lift->object());
    car->setEnabled(false);
    world.runFrame(0.02f);
    EXPECT_EQ(frameHooksOfOneFrame(), (Lines{"Gate.physicsStep", "Gate.interface"}));

    car->setEnabled(true);
    EXPECT_EQ(frameHooksOfOneFrame(), (Lines{"Gate.physicsStep", "Car.physicsStep", "Car.frame",
                                             "Car.afterFrame", "Gate.interface"}));
}

}  // namespace

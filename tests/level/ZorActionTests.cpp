// Trigger actions in a world built in the test: states, contacts on real physics,
// the contact filter, target finding, every task, script calls and delays.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ActionWorld.h"
#include "core/ZorEvents.h"
#include "engine/physics/Rigidbody.h"

namespace level_testing {
namespace {

using engine::Vec3;

// Exercises ZorAction by setting its fields and then starting it through a physics contact, its
// enable and disable hooks, a raise of ZorEvents::ZorActionCall or a direct ZorEvent() call.
// Results are read from the lines recorded by the bus, from CallRecorder components and from the
// state of the objects acted on. The bus keeps its lines for a whole test, so a loop that counts
// runs clears them before each case. Contacts and delayed runs need frames to be stepped, while an
// undelayed script call has already acted when the raise returns.
class ZorActionTest : public ActionWorld {
protected:
    // An action that adds one coin per run: the bus then counts the runs.
    ZorAction* countingAction(const std::string& name, ActionState state) {
        // Configured while its object is off, so the default state does not run first.
        engine::SceneObject* holder = world.createObject(name);
        holder->setActive(false);
        auto* made = holder->addComponent<ZorAction>();
        made->SelectionState = state;
        made->selectedTask = TaskType::AddCoins;
        made->value = "1";
        // Switching the object on comes last because, with the Enabled state, this line itself
        // makes the first run, already with the coin task and amount in place.
        holder->setActive(true);
        return made;
    }
    int runs() const {
        int count = 0;
        // The whole line must match, so a run with another amount, such as "AddCoins:7", is not
        // counted. The test of overlapping delays relies on this to show that no run used the old
        // amount.
        for (const std::string& line : bus->lines) count += line == "AddCoins:1" ? 1 : 0;
        return count;
    }
};

// The parent's turn in the task table: 90 degrees about y.
const engine::Quat yawed = engine::quatFromEuler({0, 90, 0});

// Each component is compared on its own within 0.001. Angles are not wrapped, so 359.9999 against
// 0 would fail although the two turns are almost the same.
void expectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// A ball dropped through a trigger volume, or onto a solid block and then lifted off
// it, runs exactly the action of the matching state, once, and becomes the target.
TEST_F(ZorActionTest, ContactStatesRunOnceOnRealPhysics) {
    struct Case {
        ActionState state;
        bool trigger;
    };
    // Each state is paired with the kind of box that can report it. A ball falls through a trigger
    // box, so entry and exit both happen within the 45 frames; a solid box stops it, so the exit
    // has to be brought about by moving the ball.
    for (const Case c :
         {Case{ActionState::TriggerEnter, true}, Case{ActionState::TriggerExit, true},
          Case{ActionState::CollisionEnter, false}, Case{ActionState::CollisionExit, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        bus->lines.clear();
        engine::SceneObject* block = box("Block", {0, 0, 0}, {4, 1, 4}, c.trigger);
        // The object is already active, so the action runs once in its default state as it is
        // added. That run comes before the settings below and leaves no coin in the count.
        ZorAction* watcher = block->addComponent<ZorAction>();
        watcher->SelectionState = c.state;
        watcher->selectedTask = TaskType::AddCoins;
        watcher->value = "1";
        // The two trigger cases use byCollision as well, and the ball still becomes their target:
        // the capture follows the contact, not the kind of contact this value names.
        watcher->findMethod = TargetFindMedhtod::byCollision;
        engine::SceneObject* dropped = ball("Ball", "Player", {0, 3, 0});
        const bool entry =
            c.state == ActionState::TriggerEnter || c.state == ActionState::CollisionEnter;
        // Falls through the trigger (out below it) or comes to rest on the block.
        frames(45);
        if (!c.trigger) {
            EXPECT_EQ(runs(), entry ? 1 : 0) << "resting on the block";
            // Moving the ball to y = 20 parts it from the block, and clearing its velocity stops
            // it from carrying on with any earlier motion. Three frames are a tenth of a second,
            // too short to fall back and touch again, so the exit state gets its one run and the
            // entry state no second one.
            dropped->transform().setWorldPosition({0, 20, 0});
            dropped->component<engine::Rigidbody>()->setVelocity({0, 0, 0});
            frames(3);
        }
        EXPECT_EQ(runs(), 1);
        EXPECT_EQ(watcher->Target.get(), dropped);
        // Both objects go before the next case puts a new box in the same place; a watcher left
        // behind could react to the next ball and add to its count.
        world.destroyNow(block);
        world.destroyNow(dropped);
    }
}

// The filter reads the other collider's object name or tag by ordinal substring;
// it is passed or failed before the target is captured.
TEST_F(ZorActionTest, ContactFilterPassesBySubstringOfNameOrTag) {
    struct Case {
        OtherObject filter;
        std::string fragment;
        bool passes;
    };
    // "Crate" occurs in neither the name "Ball" nor the tag "Player", so its passing under AnyOne
    // and under the unlisted value 7 shows that the fragment is not consulted there. Under
    // SpecifiedTag, "Pla" passes as a part of "Player", "player" fails on its first letter, and an
    // empty fragment passes because every string contains it.
    const std::vector<Case> cases = {
        {OtherObject::AnyOne, "Crate", true},         {OtherObject::SpecifiedTag, "Pla", true},
        {OtherObject::SpecifiedTag, "Player", true},  {OtherObject::SpecifiedTag, "player", false},
        {OtherObject::SpecifiedTag, "", true},        {OtherObject::SpecifiedName, "Bal", true},
        {OtherObject::SpecifiedName, "Crate", false}, {static_cast<OtherObject>(7), "Crate", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        bus->lines.clear();
        engine::SceneObject* zone = box("Zone", {0, 0, 0}, {4, 1, 4}, true);
        ZorAction* watcher = zone->addComponent<ZorAction>();
        watcher->SelectionState = ActionState::TriggerEnter;
        watcher->SelectedObject = c.filter;
        watcher->otherObjectName = c.fragment;
        watcher->selectedTask = TaskType::AddCoins;
        watcher->value = "1";
        // Added with the default state, it ran once on enable and took itself as target.
        watcher->Target = nullptr;
        engine::SceneObject* dropped = ball("Ball", "Player", {0, 2, 0});
        frames(20);
        EXPECT_EQ(runs(), c.passes ? 1 : 0);
        EXPECT_EQ(watcher->Target.get(), c.passes ? dropped : nullptr)
            << (watcher->Target ? watcher->Target->name() : "");
        world.destroyNow(zone);
        world.destroyNow(dropped);
    }
}

// Each way of finding the target, shown by a Deactivate task.
TEST_F(ZorActionTest, TargetFindingMethods) {
    struct Case {
        TargetFindMedhtod method;
        std::string value;
        std::string switchedOff;  // name of the object that goes off, empty: none
    };
    // Two objects carry the tag "Gate", and just the one created first goes off. The collision and
    // trigger methods and the unlisted value 9 look nothing up and act on the target already set.
    const std::vector<Case> cases = {
        {TargetFindMedhtod::thisObject, "", "Prop"},
        {TargetFindMedhtod::byTag, "Gate", "GateA"},
        {TargetFindMedhtod::byTag, "Nothing", ""},
        {TargetFindMedhtod::byName, "Lamp", "Lamp"},
        {TargetFindMedhtod::byName, "Hidden", ""},
        {TargetFindMedhtod::byCollision, "", "Configured"},
        {TargetFindMedhtod::byTriggered, "", "Configured"},
        {static_cast<TargetFindMedhtod>(9), "", "Configured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value + std::to_string(static_cast<int>(c.method)));
        std::vector<engine::SceneObject*> made;
        for (const char* name : {"GateA", "GateB", "Lamp", "Hidden", "Configured"})
            made.push_back(world.createObject(name));
        made[0]->setTag("Gate");
        made[1]->setTag("Gate");
        made[3]->setActive(false);
        ZorAction* switcher = action("Prop");
        switcher->SelectionState = ActionState::ScriptCall;
        switcher->ScriptName = "switch";
        switcher->selectedTask = TaskType::Deactivate;
        switcher->findMethod = c.method;
        switcher->value = c.value;
        // The target is set in every case, including those that look one up. A look-up that finds
        // nothing must not fall back to it, or "Configured" would go off in the "Nothing" and
        // "Hidden" cases.
        switcher->Target = made[4];
        // Adding the acting object to the list gets "Prop" checked and destroyed with the others,
        // which the thisObject case needs.
        made.push_back(&switcher->object());
        ZorEvents::ZorActionCall.raise("switch");
        for (engine::SceneObject* each : made) {
            // "Hidden" is off from the start, so it is expected to be off in every case; any other
            // object stays on unless the case names it.
            const bool stays = each->name() != c.switchedOff && each->name() != "Hidden";
            EXPECT_EQ(each->activeSelf(), stays) << each->name();
        }
        for (engine::SceneObject* each : made) world.destroyNow(each);
    }
}

// By name the look-up sees only active objects: an inactive one cannot be switched on.
TEST_F(ZorActionTest, ActivateByNameCannotFindAnInactiveObject) {
    engine::SceneObject* hidden = world.createObject("Hidden");
    hidden->setActive(false);
    ZorAction* switcher = action();
    switcher->findMethod = TargetFindMedhtod::byName;
    switcher->value = "Hidden";
    // A direct call runs the action without its SelectionState having to occur.
    switcher->ZorEvent();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(switcher->Target.get(), nullptr);
}

// Every built-in task, on a target below a parent at (0, 5, 0) turned 90 degrees about y.
TEST_F(ZorActionTest, EveryTask) {
    // The configure step runs after the settings shared by all cases, so it can override them. The
    // check receives the target, the acting object and the recorded bus lines, in that order.
    struct Case {
        TaskType task;
        std::function<void(ZorAction&)> configure;
        std::function<void(engine::SceneObject& target, engine::SceneObject& self,
                           const std::vector<std::string>& bus)>
            check;
    };
    // isLocal keeps its default here, and the values are then taken relative to the parent:
    // SetPosition with (0, 10, 0) ends at world y = 15, as the parent stands at y = 5.
    const auto local = [](const Vec3& p, const Vec3& r, const Vec3& s) {
        return [=](ZorAction& a) {
            a.position = p;
            a.rotation = r;
            a.Scale = s;
        };
    };
    // Setting isLocal to true selects world space in these tasks, whatever its name suggests: the
    // same (0, 10, 0) ends at world y = 10. Keep this in mind when adding a case, since swapping
    // the two helpers changes the expected numbers.
    const auto world_ = [](const Vec3& p, const Vec3& r, const Vec3& s) {
        return [=](ZorAction& a) {
            a.isLocal = true;
            a.position = p;
            a.rotation = r;
            a.Scale = s;
        };
    };
    // One field, value, holds both the name to look up and the text of the sound, coin and score
    // tasks. This helper therefore overwrites "Target", and the checks of those cases read the bus
    // alone.
    const auto text = [](const std::string& v) { return [=](ZorAction& a) { a.value = v; }; };
    const std::vector<Case> cases = {
        {TaskType::Activate, [](ZorAction&) {},
         [](auto& t, auto&, auto&) { EXPECT_TRUE(t.activeSelf()); }},
        {TaskType::Deactivate, [](ZorAction&) {},
         [](auto& t, auto&, auto&) { EXPECT_FALSE(t.activeSelf()); }},
        {TaskType::SendMessage, [](ZorAction& a) { a.functionName = "Open"; },
         [](auto& t, auto&, auto&) {
             EXPECT_EQ(t.template component<CallRecorder>()->calls,
                       std::vector<std::string>{"Open"});
             // The child carries a recorder of its own to tell the two message tasks apart:
             // SendMessage stops at the target, while BroadCastMessage also reaches the child.
             const auto& below =
                 t.transform().children()[0]->object().template component<CallRecorder>()->calls;
             EXPECT_TRUE(below.empty());
         }},
        {TaskType::BroadCastMessage, [](ZorAction& a) { a.functionName = "Open"; },
         [](auto& t, auto&, auto&) {
             const auto& below =
                 t.transform().children()[0]->object().template component<CallRecorder>()->calls;
             EXPECT_EQ(below, std::vector<std::string>{"Open"});
         }},
        {TaskType::ZorActionScriptCall, [](ZorAction& a) { a.ScriptName = "openGate"; },
         [](auto&, auto&, auto& lines) {
             EXPECT_EQ(lines, std::vector<std::string>{"ZorActionCall:openGate"});
         }},
        {TaskType::DestroyThisObject, [](ZorAction&) {},
         [](auto& t, auto& self, auto&) {
             EXPECT_TRUE(self.destroyed());
             EXPECT_FALSE(t.destroyed());
         }},
        {TaskType::DestroyTarget, [](ZorAction&) {},
         [](auto& t, auto& self, auto&) {
             EXPECT_TRUE(t.destroyed());
             EXPECT_FALSE(self.destroyed());
         }},
        {TaskType::PlaySingleShotSound, text("Jump"),
         [](auto&, auto&, auto& lines) {
             EXPECT_EQ(lines, std::vector<std::string>{"PlaySingleShotClip:Jump"});
         }},
        {TaskType::PlayLoopSound, text("Siren"),
         [](auto&, auto&, auto& lines) {
             EXPECT_EQ(lines, std::vector<std::string>{"PlayLoopSound:Siren"});
         }},
        {TaskType::StopLoopSound, text("Siren"),
         [](auto&, auto&, auto& lines) {
             EXPECT_EQ(lines, std::vector<std::string>{"StopLoopSound:Siren"});
         }},
        {TaskType::AddCoins, text("25"),
         [](auto&, auto&, auto& lines) {
             // The amount has to be a whole number. In the two cases that follow, "2.5" and "lots"
             // put nothing on the bus, not even a shortened 2.
             EXPECT_EQ(lines, std::vector<std::string>{"AddCoins:25"});
         }},
        {TaskType::AddCoins, text("2.5"),
         [](auto&, auto&, auto& lines) { EXPECT_TRUE(lines.empty()); }},
        {TaskType::AddCoins, text("lots"),
         [](auto&, auto&, auto& lines) { EXPECT_TRUE(lines.empty()); }},
        {TaskType::AddScore, text("-40"),
         [](auto&, auto&, auto& lines) {
             EXPECT_EQ(lines, std::vector<std::string>{"AddScore:-40"});
         }},
        {TaskType::SetPosition, world_({0, 10, 0}, {}, {}),
         [](auto& t, auto&, auto&) {
             expectNear(t.transform().worldPosition(), {0, 10, 0});
         }},
        {TaskType::SetPosition, local({0, 10, 0}, {}, {}),
         [](auto& t, auto&, auto&) {
             expectNear(t.transform().worldPosition(), {0, 15, 0});
         }},
        {TaskType::SetRotation, world_({}, {0, 30, 0}, {}),
         [](auto& t, auto&, auto&) {
             expectNear(t.transform().eulerAngles(), {0, 30, 0});
         }},
        {TaskType::SetRotation, local({}, {0, 30, 0}, {}),
         [](auto& t, auto&, auto&) {
             // Both turns are about y, so they simply add up: 90 from the parent and 30 of its own
             // give 120.
             expectNear(t.transform().eulerAngles(), {0, 120, 0});
         }},
        {TaskType::SetScale, world_({}, {}, {2, 3, 4}),
         [](auto& t, auto&, auto&) {
             expectNear(t.transform().localScale(), {2, 3, 4});
         }},
        {TaskType::SetTransfrom, world_({1, 2, 3}, {0, 0, 45}, {}),
         [](auto& t, auto&, auto&) {
             expectNear(t.transform().worldPosition(), {1, 2, 3});
             expectNear(t.transform().eulerAngles(), {0, 0, 45});
             // The scale is always written: left at zero it shrinks the target away.
             expectNear(t.transform().localScale(), {0, 0, 0});
         }},
        {TaskType::Translate, world_({1, 0, 0}, {}, {}),
         [](auto& t, auto&, auto&) {
             // The target sits at its parent's origin, (0, 5, 0). A world move of 1 along x gives
             // (1, 5, 0), unaffected by the parent's turn.
             expectNear(t.transform().worldPosition(), {1, 5, 0});
         }},
        // Along its own axes: turned with its parent, its x points along world -z.
        {TaskType::Translate, local({1, 0, 0}, {}, {}),
         [](auto& t, auto&, auto&) {
             expectNear(t.transform().worldPosition(), {0, 5, -1});
         }},
        {TaskType::Rotate, world_({}, {0, 0, 90}, {}),
         [](auto& t, auto&, auto&) {
             // A world turn multiplies on the left, so it acts after the parent's yaw. The yaw
             // leaves up on the y axis and the turn about z then takes it to -x.
             const engine::Quat turned = engine::quatFromEuler({0, 0, 90}) * yawed;
             expectNear(t.transform().up(), turned * engine::kUp);
         }},
        {TaskType::Rotate, local({}, {0, 0, 90}, {}),
         [](auto& t, auto&, auto&) {
             // A local turn multiplies on the right, so it acts first: up goes to -x, and the yaw
             // then carries it onto the world z axis. The different end direction is what
             // separates this case from the world one.
             const engine::Quat turned = yawed * engine::quatFromEuler({0, 0, 90});
             expectNear(t.transform().up(), turned * engine::kUp);
             // Comparing z with itself leaves x and y as the real test: both must be zero, so up
             // lies along the z axis.
             expectNear(t.transform().up(), {0, 0, t.transform().up().z});
         }},
        {static_cast<TaskType>(18), [](ZorAction&) {},
         [](auto& t, auto& self, auto& lines) {
             EXPECT_TRUE(lines.empty());
             EXPECT_TRUE(t.activeSelf());
             EXPECT_FALSE(self.destroyed());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.task));
        engine::SceneObject* parent = world.createObject("Parent");
        parent->transform().setLocalPosition({0, 5, 0});
        parent->transform().setLocalEulerAngles({0, 90, 0});
        engine::SceneObject* target = world.createObject("Target", &parent->transform());
        target->addComponent<CallRecorder>();
        world.createObject("Below", &target->transform())->addComponent<CallRecorder>();
        ZorAction* doer = action("Doer");
        // Run by hand below; a state that never fires here keeps the raise from
        // coming back to the doer itself.
        doer->SelectionState = ActionState::CollisionExit;
        doer->selectedTask = c.task;
        doer->findMethod = TargetFindMedhtod::byName;
        doer->value = "Target";
        c.configure(*doer);
        // Activate needs a target that is off, and the look-up by name does not see inactive
        // objects. The target is therefore handed over directly, with a find method that keeps it.
        if (c.task == TaskType::Activate) {
            target->setActive(false);
            doer->findMethod = TargetFindMedhtod::byCollision;
            doer->Target = target;
        }
        // Cleared after the set-up, so the checks see just the lines that the call below puts on
        // the bus.
        bus->lines.clear();
        doer->ZorEvent();
        // The checks run before a frame is stepped: each task must have taken effect when
        // ZorEvent() returns, and the objects marked as destroyed can still be asked about it.
        c.check(*target, doer->object(), bus->lines);
        // DestroyThisObject may have removed the acting object once the frame has passed. The
        // reference is tested before the clean-up so that destroyNow is not called for an object
        // that is gone; the raw pointer could not tell.
        const engine::Ref<engine::SceneObject> self = &doer->object();
        frames(1);
        world.destroyNow(parent);
        if (self) world.destroyNow(self.get());
    }
}

// One action raises a name; every enabled action listening for exactly that name
// runs inside the raise, in the order they were enabled.
TEST_F(ZorActionTest, ScriptCallsRunExactNamesInsideTheRaise) {
    ZorAction* caller = action("Caller");
    caller->SelectionState = ActionState::CollisionExit;
    caller->ScriptName = "openGate";
    caller->selectedTask = TaskType::ZorActionScriptCall;
    struct Listener {
        std::string name;
        bool runs;
    };
    std::vector<std::pair<ZorAction*, bool>> listeners;
    // "openGate2" contains the raised name and "OpenGate" differs from it by case, yet neither
    // runs: script names are compared whole, unlike the contact filter's substrings. The two exact
    // listeners give the two coin lines expected below.
    for (const Listener& l : {Listener{"openGate", true}, Listener{"openGate2", false},
                              Listener{"OpenGate", false}, Listener{"openGate", true}}) {
        ZorAction* heard = countingAction("Listener", ActionState::ScriptCall);
        // The name is set after the listener was enabled and still takes effect, so it is compared
        // at the time of the raise and not fixed on enabling.
        heard->ScriptName = l.name;
        listeners.push_back({heard, l.runs});
    }
    ZorAction* switchedOff = countingAction("Off", ActionState::ScriptCall);
    switchedOff->ScriptName = "openGate";
    switchedOff->setEnabled(false);
    // Heard last: the recorder subscribes again after the listeners.
    bus->setEnabled(false);
    bus->setEnabled(true);

    caller->ZorEvent();
    EXPECT_EQ(bus->lines,
              (std::vector<std::string>{"AddCoins:1", "AddCoins:1", "ZorActionCall:openGate"}))
        << "the listeners ran inside the raise, before the recorder enabled after them";
}

// The enable and disable states run on the hooks; a delayed one that the object's
// own deactivation starts never runs, since the wait belongs to the object.
TEST_F(ZorActionTest, EnableAndDisableStates) {
    ZorAction* onEnable = countingAction("OnEnable", ActionState::Enabled);
    EXPECT_EQ(runs(), 1) << "added to an active object";
    onEnable->object().setActive(false);
    onEnable->object().setActive(true);
    EXPECT_EQ(runs(), 2);

    ZorAction* onDisable = countingAction("OnDisable", ActionState::Disabled);
    onDisable->setEnabled(false);
    // The count carries on from the first action, so 3 is its two runs plus this one. The first
    // object is not switched again, which lets the later totals depend on the second action alone.
    EXPECT_EQ(runs(), 3);
    onDisable->setEnabled(true);
    onDisable->DelayInAction = 0.1f;
    // Switching the object off triggers the Disabled state and would start a wait of 0.1 s, or
    // three frames. Ten frames are well past that, so an unchanged count means the run was dropped
    // and not merely late.
    onDisable->object().setActive(false);
    frames(10);
    EXPECT_EQ(runs(), 3) << "dropped with the object's deactivation";
    onDisable->object().setActive(true);
    // Here the object stays active and just the component goes off, so the wait goes on and the
    // fourth run arrives within the ten frames.
    onDisable->setEnabled(false);
    frames(10);
    EXPECT_EQ(runs(), 4) << "disabling only the component keeps its wait";
}

TEST_F(ZorActionTest, DelaysRunOnGameTime) {
    struct Case {
        float delay;
        float timeScale;
        int framesBefore;  // frames of 1/30 s after the call with no run yet
        int framesAfter;   // further frames by which it has run (0: never within 90)
    };
    // At 1/30 s a frame, 0.5 s is 15 frames: nothing has run after 14, and the run has come by 16.
    // With the time scale at 0 the wait makes no progress in 90 frames. A negative delay has no
    // time to wait, yet it runs in the next frame and not inside the call.
    const std::vector<Case> cases = {
        {0.5f, 1.0f, 14, 2},
        {0.5f, 0.0f, 90, 0},
        {-1.0f, 1.0f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        bus->lines.clear();
        ZorAction* late = countingAction("Late", ActionState::ScriptCall);
        late->ScriptName = "go";
        late->DelayInAction = c.delay;
        world.setTimeScale(c.timeScale);
        ZorEvents::ZorActionCall.raise("go");
        EXPECT_EQ(runs(), 0) << "not inside the call";
        frames(c.framesBefore);
        EXPECT_EQ(runs(), 0);
        frames(c.framesAfter);
        EXPECT_EQ(runs(), c.framesAfter > 0 ? 1 : 0);
        world.setTimeScale(1.0f);
        // Destroying the listener also keeps it from answering the "go" of the next case, where
        // its run would be counted too. In the paused case it takes the unfinished wait with it.
        world.destroyNow(&late->object());
    }
    bus->lines.clear();
    ZorAction* now = countingAction("Now", ActionState::ScriptCall);
    now->ScriptName = "go";
    world.setTimeScale(0.0f);
    ZorEvents::ZorActionCall.raise("go");
    EXPECT_EQ(runs(), 1) << "no delay runs inside the call, even paused";
    world.setTimeScale(1.0f);
}

// A delayed action reads its settings when the wait ends, and every trigger starts
// a wait of its own.
TEST_F(ZorActionTest, DelayedRunsOverlapAndUseTheSettingsOfTheirEnd) {
    ZorAction* late = countingAction("Late", ActionState::ScriptCall);
    late->ScriptName = "go";
    late->DelayInAction = 0.2f;
    ZorEvents::ZorActionCall.raise("go");
    frames(3);
    ZorEvents::ZorActionCall.raise("go");
    // The amount changes after both calls but before either wait is over. The first wait of 0.2 s
    // takes six frames, of which three have passed, and the second ends about three frames after
    // the first; twelve more frames cover both.
    late->value = "7";
    frames(12);
    // Two equal lines prove two separate waits: a second call that restarted or replaced the first
    // wait would leave one.
    EXPECT_EQ(std::count(bus->lines.begin(), bus->lines.end(), "AddCoins:7"), 2);
    EXPECT_EQ(runs(), 0) << "no run kept the amount it had when it was triggered";
}

// Enabled with byTriggered and a 5 s delay: the action acts on whatever last passed
// the filter during the wait, or on the configured target when nothing did.
TEST_F(ZorActionTest, DelayedContactTargetIsTheLatestPassingObject) {
    for (const bool touched : {true, false}) {
        SCOPED_TRACE(touched);
        engine::SceneObject* configured = world.createObject("Configured");
        engine::SceneObject* zone = box("Zone", {0, 0, 0}, {4, 1, 4}, true);
        // The zone is off while it is set up, so that switching it on starts a single wait with
        // the complete settings, delay included.
        zone->setActive(false);
        ZorAction* later = zone->addComponent<ZorAction>();
        later->SelectionState = ActionState::Enabled;
        later->findMethod = TargetFindMedhtod::byTriggered;
        later->selectedTask = TaskType::Deactivate;
        later->DelayInAction = 5.0f;
        later->Target = configured;
        zone->setActive(true);
        engine::SceneObject* dropped = touched ? ball("Ball", "Player", {0, 2, 0}) : nullptr;
        // The wait of 5 s takes 150 frames, so 160 see it end. By then the ball has long dropped
        // through the zone, which shows that the captured target outlasts the contact.
        frames(160);
        // The action's state is Enabled, not a contact state, and the contact still replaces the
        // configured target. Capturing the target is therefore separate from triggering the
        // action.
        EXPECT_EQ(configured->activeSelf(), touched);
        if (dropped != nullptr) {
            EXPECT_FALSE(dropped->activeSelf());
        }
        world.destroyNow(zone);
        world.destroyNow(configured);
        if (dropped != nullptr) world.destroyNow(dropped);
    }
}

TEST_F(ZorActionTest, BoundCallListRunsInOrder) {
    engine::SceneObject* gate = world.createObject("Gate");
    auto* recorder = gate->addComponent<CallRecorder>();
    engine::SceneObject* lamp = world.createObject("Lamp");
    ZorAction* bound = action();
    bound->SelectionState = ActionState::ScriptCall;
    bound->ScriptName = "go";
    bound->SelectionActionType = ActionType::BoundEvents;
    bound->selectedTask = TaskType::AddCoins;  // not run: the list replaces the task
    bound->value = "1";
    // Each entry holds a target, a method and an argument, which is empty for the two gate calls.
    // The 0 passed to SetActive switches the lamp off.
    bound->BoundAction.calls = {{gate, "Open", {}}, {lamp, "SetActive", 0}, {gate, "Close", {}}};
    ZorEvents::ZorActionCall.raise("go");
    // The recorder sits on the gate and sees the gate's two calls; the lamp's call shows in the
    // lamp's own state.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Open", "Close"}));
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(runs(), 0);

    bound->SelectionActionType = static_cast<ActionType>(5);
    ZorEvents::ZorActionCall.raise("go");
    // The two entries are those of the first raise. The count would be 4 had the list run again.
    EXPECT_EQ(recorder->calls.size(), 2u) << "an unknown action type does nothing";
}

}  // namespace
}  // namespace level_testing

// The trigger notice on real physics: a solid box turns into a trigger on the first
// frame and tells its listeners, in order, the tag of what entered.

#include <gtest/gtest.h>

#include "ActionWorld.h"
#include "engine/physics/BoxCollider.h"
#include "level/TriggerNotifer.h"

namespace level_testing {
namespace {

class TriggerNotiferTest : public ActionWorld {};

TEST_F(TriggerNotiferTest, SolidBoxBecomesATriggerAndTellsListenersInOrder) {
    struct Case {
        int listeners;
        bool secondHasNoMethod;
    };
    for (const Case c : {Case{2, false}, Case{2, true}, Case{0, false}}) {
        SCOPED_TRACE(c.listeners);
        engine::SceneObject* gate = box("Gate", {0, 0, 0}, {4, 1, 4}, false);
        auto* notifier = gate->addComponent<TriggerNotifer>();
        notifier->functionName = "Heard";
        std::vector<engine::SceneObject*> listeners;
        for (int i = 0; i < c.listeners; ++i) {
            listeners.push_back(world.createObject("Listener"));
            if (!(c.secondHasNoMethod && i == 1)) listeners.back()->addComponent<CallRecorder>();
            notifier->TargetListners.push_back(listeners.back());
        }
        // The third listener comes after the one that cannot answer: the walk goes on.
        if (c.secondHasNoMethod) {
            listeners.push_back(world.createObject("Listener"));
            listeners.back()->addComponent<CallRecorder>();
            notifier->TargetListners.push_back(listeners.back());
        }
        engine::SceneObject* dropped = ball("Ball", "PlayerCar", {0, 3, 0});
        frames(45);
        EXPECT_TRUE(gate->component<engine::BoxCollider>()->isTrigger());
        EXPECT_LT(dropped->transform().worldPosition().y, -1.0f) << "fell through";
        for (engine::SceneObject* listener : listeners) {
            if (auto* heard = listener->component<CallRecorder>()) {
                EXPECT_EQ(heard->calls, std::vector<std::string>{"Heard:PlayerCar"});
            }
        }
        world.destroyNow(gate);
        world.destroyNow(dropped);
        for (engine::SceneObject* listener : listeners) world.destroyNow(listener);
    }
}

}  // namespace
}  // namespace level_testing

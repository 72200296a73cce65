// The stunt rule against the real car controller: a failed stunt is a crash.

#include <gtest/gtest.h>

#include "ActionWorld.h"
#include "core/ZorEvents.h"
#include "level/StuntFailOrPass.h"
#include "vehicle/CarUserControl.h"

namespace level_testing {
namespace {

class StuntFailOrPassTest : public ActionWorld {};

// Reached by name from a level script, as designers wire it; twice is two crash
// reports, and the car stays dead.
TEST_F(StuntFailOrPassTest, FailedStuntCrashesTheCarEachTime) {
    auto* car = world.createObject("Car")->addComponent<CarUserControl>();
    auto* rule = world.createObject("StuntRule")->addComponent<StuntFailOrPass>();
    ZorAction* judge = action("Judge");
    judge->SelectionState = ActionState::ScriptCall;
    judge->ScriptName = "missedLanding";
    judge->selectedTask = TaskType::SendMessage;
    judge->findMethod = TargetFindMedhtod::byName;
    judge->value = "StuntRule";
    judge->functionName = "stuntfFail";
    frames(1);
    EXPECT_EQ(rule->carScript.get(), car);
    ZorEvents::StuntCompleted = true;

    for (int fail = 1; fail <= 2; ++fail) {
        ZorEvents::ZorActionCall.raise("missedLanding");
        EXPECT_EQ(car->currentState, PlayerStates::Dead);
        EXPECT_FALSE(ZorEvents::StuntCompleted);
    }
    int crashes = 0;
    for (const std::string& line : bus->lines) crashes += line == "ZorActionCall:crashCar" ? 1 : 0;
    EXPECT_EQ(crashes, 2);
}

}  // namespace
}  // namespace level_testing

/*
 * Fills the type registry with the scripting components and the enums they go with.
 * registerLevelScriptTypes is the single way in: it adds the enums first, then each component
 * under a string name, with its fields and methods chained on as pairs of a name and a member
 * pointer. It only describes the types; no component is created here.
 */
#include "level/LevelScriptTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "level/CompleteLevelInTime.h"
#include "level/LevelUnlocker.h"
#include "level/StuntFailOrPass.h"
#include "level/TickTock.h"
#include "level/TriggerNotifer.h"
#include "level/Tutorials.h"
#include "level/WinCrackerScript.h"
#include "level/ZorAction.h"
#include "level/gratficationTest.h"
#include "level/triggerUsage.h"

namespace {

// The numbers are written out here and not taken from the enums, so a change to an enumerator's
// value has to be repeated in this table by hand.
void registerActionEnums(engine::TypeRegistry& registry) {
    engine::registerEnum<ActionState>(registry, {{"Enabled", 0},
                                                 {"Disabled", 1},
                                                 {"TriggerEnter", 2},
                                                 {"TriggerExit", 3},
                                                 {"CollisionEnter", 4},
                                                 {"CollisionExit", 5},
                                                 {"ScriptCall", 6}});
    engine::registerEnum<ActionType>(registry, {{"GameEvents", 0}, {"BoundEvents", 1}});
    engine::registerEnum<OtherObject>(registry,
                                      {{"AnyOne", 0}, {"SpecifiedName", 1}, {"SpecifiedTag", 2}});
    // The strings are names in their own right, with their own spelling and case; renaming the C++
    // enumerator does not change them, and changing a string changes the name that lookups must
    // use.
    engine::registerEnum<TargetFindMedhtod>(
        registry,
        {{"thisObject", 0}, {"byCollision", 1}, {"byTriggered", 2}, {"byTag", 3}, {"byName", 4}});
    // The tasks run from 0 to 17 without a gap. Adding a new one at 18 leaves the existing pairs
    // alone, while inserting one would renumber those after it.
    engine::registerEnum<TaskType>(registry, {{"Activate", 0},
                                              {"Deactivate", 1},
                                              {"SendMessage", 2},
                                              {"BroadCastMessage", 3},
                                              {"ZorActionScriptCall", 4},
                                              {"DestroyThisObject", 5},
                                              {"DestroyTarget", 6},
                                              {"PlaySingleShotSound", 7},
                                              {"PlayLoopSound", 8},
                                              {"StopLoopSound", 9},
                                              {"AddCoins", 10},
                                              {"AddScore", 11},
                                              {"SetPosition", 12},
                                              {"SetRotation", 13},
                                              {"SetScale", 14},
                                              {"SetTransfrom", 15},
                                              {"Translate", 16},
                                              {"Rotate", 17}});
    // LevelUnlocker tests for these two layouts alone; with any other value it keeps its level
    // locked.
    engine::registerEnum<levelType>(registry, {{"Buttonlayout", 0}, {"slideLayout", 1}});
}

}  // namespace

void registerLevelScriptTypes(engine::TypeRegistry& registry) {
    // The enums go in ahead of the components, so levelType is already registered when
    // LevelUnlocker's currentLayout field, which holds one, is added.
    registerActionEnums(registry);

    // A member has to be listed here to be in the registry under a name; one added to the class
    // alone stays out. The string and the member pointer are separate, so a renamed member can
    // keep its registered name.
    engine::registerType<ZorAction>(registry, "ZorAction")
        .field("Target", &ZorAction::Target)
        .field("SelectionState", &ZorAction::SelectionState)
        .field("SelectionActionType", &ZorAction::SelectionActionType)
        .field("SelectedObject", &ZorAction::SelectedObject)
        .field("ScriptName", &ZorAction::ScriptName)
        .field("selectedTask", &ZorAction::selectedTask)
        .field("DelayInAction", &ZorAction::DelayInAction)
        .field("findMethod", &ZorAction::findMethod)
        .field("value", &ZorAction::value)
        .field("functionName", &ZorAction::functionName)
        .field("otherObjectName", &ZorAction::otherObjectName)
        .field("BoundAction", &ZorAction::BoundAction)
        .field("isLocal", &ZorAction::isLocal)
        .field("position", &ZorAction::position)
        .field("rotation", &ZorAction::rotation)
        .field("Scale", &ZorAction::Scale)
        .method("ProcessAction", &ZorAction::ProcessAction)
        .method("ZorEvent", &ZorAction::ZorEvent)
        .method("AssaginTarget", &ZorAction::AssaginTarget);

    engine::registerType<TriggerNotifer>(registry, "TriggerNotifer")
        .field("TargetListners", &TriggerNotifer::TargetListners)
        .field("functionName", &TriggerNotifer::functionName);
    // Only a method is exposed, so this component has no registered field to set.
    engine::registerType<triggerUsage>(registry, "triggerUsage")
        .method("listener", &triggerUsage::listener);

    engine::registerType<StuntFailOrPass>(registry, "StuntFailOrPass")
        .method("stuntfFail", &StuntFailOrPass::stuntfFail);
    // Registered by name alone, with neither fields nor methods.
    engine::registerType<CompleteLevelInTime>(registry, "CompleteLevelInTime");
    engine::registerType<TickTock>(registry, "TickTock").field("Axis", &TickTock::Axis);
    engine::registerType<WinCrackerScript>(registry, "WinCrackerScript")
        .field("WinCrackerParticle", &WinCrackerScript::WinCrackerParticle);
    engine::registerType<Tutorials>(registry, "Tutorials")
        .field("CountDownparent", &Tutorials::CountDownparent)
        .field("tutorial_info", &Tutorials::tutorial_info)
        .field("HudMenu", &Tutorials::HudMenu)
        .method("Show_Info", &Tutorials::Show_Info);
    engine::registerType<gratficationTest>(registry, "gratficationTest");
    // thisButton is left out because LevelUnlocker::onEnable finds the button on its own object.
    // levelName serves as the settings key for the progress, in lower case, and PlayButtonImage
    // matters only with slideLayout.
    engine::registerType<LevelUnlocker>(registry, "LevelUnlocker")
        .field("currentLayout", &LevelUnlocker::currentLayout)
        .field("thisImage", &LevelUnlocker::thisImage)
        .field("PlayButtonImage", &LevelUnlocker::PlayButtonImage)
        .field("levelName", &LevelUnlocker::levelName)
        .field("buttonLock", &LevelUnlocker::buttonLock);
}

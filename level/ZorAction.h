#pragma once
// The level designer's trigger-action component: when something happens to its
// object (enabled, disabled, a trigger or collision contact, a named script call on
// the bus) it performs one built-in task or a bound call list, on a target it finds
// itself, now or after a delay of game time. One component carries one action.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// When the action runs.
enum class ActionState : int32_t {
    Enabled = 0,
    Disabled = 1,
    TriggerEnter = 2,
    TriggerExit = 3,
    CollisionEnter = 4,
    CollisionExit = 5,
    ScriptCall = 6,
};

// Built-in task or bound call list.
enum class ActionType : int32_t { GameEvents = 0, BoundEvents = 1 };

// Contact filter on the other collider; unknown values let everything through.
enum class OtherObject : int32_t { AnyOne = 0, SpecifiedName = 1, SpecifiedTag = 2 };

// How the target is chosen when a task needs one.
enum class TargetFindMedhtod : int32_t {
    thisObject = 0,
    byCollision = 1,
    byTriggered = 2,
    byTag = 3,
    byName = 4,
};

// The built-in tasks; a value outside 0 to 17 does nothing.
enum class TaskType : int32_t {
    Activate = 0,
    Deactivate = 1,
    SendMessage = 2,
    BroadCastMessage = 3,
    ZorActionScriptCall = 4,
    DestroyThisObject = 5,
    DestroyTarget = 6,
    PlaySingleShotSound = 7,
    PlayLoopSound = 8,
    StopLoopSound = 9,
    AddCoins = 10,
    AddScore = 11,
    SetPosition = 12,
    SetRotation = 13,
    SetScale = 14,
    SetTransfrom = 15,
    Translate = 16,
    Rotate = 17,
};

class ZorAction : public engine::Behaviour {
public:
    // What a designer gets when ScriptCall listens for the name it would raise
    // itself: the component would answer its own call for ever.
    static constexpr const char* kDualScriptCallName = "Dual Script Call Wont Work";

    // Fixes settings that cannot work, as the level editor does when it loads them.
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& hit) override;
    void onCollisionExit(const engine::Collision& hit) override;
    void validate(std::vector<std::string>& problems) const override;

    // Runs the action now, or after DelayInAction seconds of game time when it is
    // not exactly 0 (the wait belongs to this object: deactivating it drops the wait).
    void ProcessAction();
    // Performs selectedTask at once.
    void ZorEvent();
    // Sets Target by findMethod (itself, by tag, by name; contacts keep it).
    void AssaginTarget();
    // Bus handler of ZorActionCall: the sender is the called script's name.
    void OnZorEvent(const Sender& sender);

    engine::Ref<engine::SceneObject> Target;
    ActionState SelectionState = ActionState::Enabled;
    ActionType SelectionActionType = ActionType::GameEvents;
    OtherObject SelectedObject = OtherObject::AnyOne;
    std::string ScriptName = "Empty";
    TaskType selectedTask = TaskType::Activate;
    float DelayInAction = 0.0f;  // seconds of game time
    TargetFindMedhtod findMethod = TargetFindMedhtod::thisObject;
    std::string value;         // tag or name to find, sound name, or a whole number
    std::string functionName;  // method of SendMessage and BroadCastMessage
    std::string otherObjectName;
    engine::CallList BoundAction;
    bool isLocal = false;  // set: the transform tasks work in world space
    engine::Vec3 position{0.0f};
    engine::Vec3 rotation{0.0f};  // Euler degrees
    engine::Vec3 Scale{0.0f};

private:
    void onCollision(const engine::Collision& hit, ActionState hook);
    void onContact(engine::SceneObject& filtered, engine::SceneObject& touched, ActionState hook);
    void runAction();
    void applyTransformTask(engine::SceneObject& target);
};

/*
 * Runs one configured action when its chosen moment arrives. The engine hooks and the bus handler
 * each compare themselves with SelectionState and, on a match, go to ProcessAction, which waits or
 * goes straight to runAction; that picks ZorEvent for a built-in task or the bound call list.
 * Contacts and lookups share Target: a contact that passes the filter stores it, and a later task
 * may use it or replace it by its own search. validate checks the settings without changing them.
 */
#include "level/ZorAction.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string_view>

#include "core/SceneQueries.h"
#include "core/ZorEvents.h"
#include "core/ZorHelper.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace {

// Case-sensitive substring test: a filter of Car also lets PlayerCar through. An empty part is
// found in every text, so a filter left empty admits every contact.
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A decimal 32-bit integer with optional sign and surrounding blanks, as level
// data writes coin and score amounts; anything else is no number.
std::optional<int32_t> parseWholeNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end check refuses leftovers: 12.5 parses as 12 but stops at the point, so it is no
    // number. A value such as 3000000000 does not fit 32 bits and comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
    return number;
}

// Exact name match, and the first active object in the world's order wins when several share the
// name. Null when there is none or all the matches are inactive.
engine::SceneObject* findActiveNamed(const engine::World& world, std::string_view name) {
    for (engine::SceneObject* object : world.objects()) {
        if (object->name() == name && isActiveInScene(*object)) return object;
    }
    return nullptr;
}

// The sound name is copied: the raise may outlive a handler that edits the field.
void raiseName(GameEvent& event, const std::string& name) {
    const std::string carried = name;
    event.raise(std::string_view(carried));
}

// Tasks that act on a target, and so look it up first.
bool needsTarget(TaskType task) {
    switch (task) {
        case TaskType::ZorActionScriptCall:
        case TaskType::DestroyThisObject:
        case TaskType::PlaySingleShotSound:
        case TaskType::PlayLoopSound:
        case TaskType::StopLoopSound:
        case TaskType::AddCoins:
        case TaskType::AddScore:
            return false;
        default:
            return true;
    }
}

}  // namespace

void ZorAction::onCreate() {
    // Raising the very name it listens for would make the component answer itself.
    if (SelectionState == ActionState::ScriptCall &&
        selectedTask == TaskType::ZorActionScriptCall) {
        ScriptName = kDualScriptCallName;
    }
}

void ZorAction::onEnable() {
    if (SelectionState == ActionState::Enabled) ProcessAction();
    // Subscribed whatever SelectionState is, because OnZorEvent checks the state on each call.
    // onDisable must mirror this so that a disabled component no longer hears the bus.
    ZorEvents::ZorActionCall.subscribe<&ZorAction::OnZorEvent>(*this);
}

void ZorAction::onDisable() {
    if (SelectionState == ActionState::Disabled) ProcessAction();
    ZorEvents::ZorActionCall.unsubscribe<&ZorAction::OnZorEvent>(*this);
}

void ZorAction::onTriggerEnter(engine::Collider& other) {
    // A trigger passes the collider's own object for both roles, so unlike a collision it targets
    // the part that was touched, not the body above it.
    onContact(other.object(), other.object(), ActionState::TriggerEnter);
}

void ZorAction::onTriggerExit(engine::Collider& other) {
    onContact(other.object(), other.object(), ActionState::TriggerExit);
}

void ZorAction::onCollisionEnter(const engine::Collision& hit) {
    onCollision(hit, ActionState::CollisionEnter);
}

void ZorAction::onCollisionExit(const engine::Collision& hit) {
    onCollision(hit, ActionState::CollisionExit);
}

void ZorAction::onCollision(const engine::Collision& hit, ActionState hook) {
    if (hit.object == nullptr) return;
    // A collider of a child belongs to the body above it: that body's object is the
    // one that touched us, while the filter reads the collider's own object.
    engine::SceneObject* body = hit.rigidbody != nullptr ? &hit.rigidbody->object() : hit.object;
    onContact(*hit.object, *body, hook);
}

// Filters a contact, stores it and runs the action if this hook is the selected one. A refused
// contact leaves Target as it was. With the state at CollisionEnter, an accepted trigger still
// replaces Target without running anything.
void ZorAction::onContact(engine::SceneObject& filtered, engine::SceneObject& touched,
                          ActionState hook) {
    if (SelectedObject == OtherObject::SpecifiedName && !contains(filtered.name(), otherObjectName))
        return;
    if (SelectedObject == OtherObject::SpecifiedTag && !contains(filtered.tag(), otherObjectName))
        return;
    // Captured whatever the state, so a byCollision task acts on the latest contact.
    Target = &touched;
    if (SelectionState == hook) ProcessAction();
}

void ZorAction::OnZorEvent(const Sender& sender) {
    if (SelectionState == ActionState::ScriptCall && sender.textEquals(ScriptName)) ProcessAction();
}

void ZorAction::ProcessAction() {
    if (DelayInAction != 0.0f) {
        // The callback reads the settings and Target when the wait ends, not as they were when it
        // began. Each call starts its own wait: with a delay of 2, triggers at 0 s and 1 s run the
        // action at about 2 s and 3 s.
        startRoutine(ZorHelper::waitThenCallback(DelayInAction, [this] { runAction(); }));
        return;
    }
    runAction();
}

void ZorAction::runAction() {
    if (SelectionActionType == ActionType::GameEvents) {
        ZorEvent();
    } else if (SelectionActionType == ActionType::BoundEvents) {
        BoundAction.invoke();
    }
}

// A name search that finds nothing sets Target to null, dropping any earlier contact. The two
// contact methods reach the default and keep what onContact stored. The search is repeated on each
// run rather than remembered.
void ZorAction::AssaginTarget() {
    switch (findMethod) {
        case TargetFindMedhtod::thisObject:
            Target = &object();
            break;
        case TargetFindMedhtod::byTag:
            Target = findActiveWithTag(world(), value);
            break;
        case TargetFindMedhtod::byName:
            Target = findActiveNamed(world(), value);
            break;
        default:
            break;
    }
}

void ZorAction::ZorEvent() {
    if (needsTarget(selectedTask)) AssaginTarget();
    engine::SceneObject* target = Target.get();
    switch (selectedTask) {
        case TaskType::ZorActionScriptCall: {
            // A handler may rename this component; the raise carries the name it had.
            const std::string name = ScriptName;
            ZorEvents::ZorActionCall.raise(std::string_view(name));
            return;
        }
        case TaskType::DestroyThisObject:
            world().destroy(&object());
            return;
        case TaskType::PlaySingleShotSound:
            raiseName(ZorEvents::PlaySingleShotClip, value);
            return;
        case TaskType::PlayLoopSound:
            raiseName(ZorEvents::PlayLoopSound, value);
            return;
        case TaskType::StopLoopSound:
            raiseName(ZorEvents::StopLoopSound, value);
            return;
        case TaskType::AddCoins:
            // Text that is no whole number raises nothing: 250 raises the event with 250, while
            // 2.5 is passed over.
            if (const auto coins = parseWholeNumber(value)) ZorEvents::AddCoins.raise(*coins);
            return;
        case TaskType::AddScore:
            if (const auto score = parseWholeNumber(value)) ZorEvents::AddScore.raise(*score);
            return;
        default:
            break;
    }
    if (target == nullptr) return;
    switch (selectedTask) {
        case TaskType::Activate:
            target->setActive(true);
            break;
        case TaskType::Deactivate:
            target->setActive(false);
            break;
        case TaskType::SendMessage:
            target->sendMessage(functionName);
            break;
        case TaskType::BroadCastMessage:
            target->broadcastMessage(functionName);
            break;
        case TaskType::DestroyTarget:
            world().destroy(target);
            break;
        default:
            applyTransformTask(*target);
            break;
    }
}

// The five transform tasks. isLocal set means world space, clear the target's own.
void ZorAction::applyTransformTask(engine::SceneObject& target) {
    engine::Transform& pose = target.transform();
    const engine::Space space = isLocal ? engine::Space::World : engine::Space::Self;
    const auto setPosition = [&] {
        if (isLocal) {
            pose.setWorldPosition(position);
        } else {
            pose.setLocalPosition(position);
        }
    };
    const auto setRotation = [&] {
        if (isLocal) {
            pose.setEulerAngles(rotation);
        } else {
            pose.setLocalEulerAngles(rotation);
        }
    };
    switch (selectedTask) {
        case TaskType::SetPosition:
            setPosition();
            break;
        case TaskType::SetRotation:
            setRotation();
            break;
        case TaskType::SetScale:
            // Scale has no world variant here, so isLocal plays no part. It defaults to zero,
            // which makes an unset Scale collapse the target.
            pose.setLocalScale(Scale);
            break;
        case TaskType::SetTransfrom:
            setPosition();
            setRotation();
            pose.setLocalScale(Scale);
            break;
        case TaskType::Translate:
            // Relative to the current pose, so repeated runs add up: a position of 0, 0, 5 run
            // twice moves the target 10 along z, whereas SetPosition would end in the same place.
            pose.translate(position, space);
            break;
        case TaskType::Rotate:
            pose.rotate(rotation, space);
            break;
        default:
            break;
    }
}

namespace {

// Level data can hold any integer in an enum field, so the number itself is tested. The last value
// is inclusive: with 17, task 17 passes and 18 is reported.
template <class E>
void checkEnum(E field, int last, std::string_view name, std::string_view typeName,
               std::vector<std::string>& problems) {
    const int number = static_cast<int>(field);
    if (number < 0 || number > last) {
        problems.push_back(
            fmt::format("{}: {} is not a value of {} (0 to {})", name, number, typeName, last));
    }
}

// Counts inactive objects too, unlike the name search at run time, since they may be active by the
// time the task runs.
bool anyObjectMatches(const engine::World& world, TargetFindMedhtod method,
                      std::string_view wanted) {
    for (const engine::SceneObject* object : world.objects()) {
        if (method == TargetFindMedhtod::byTag ? object->hasTag(wanted) : object->name() == wanted)
            return true;
    }
    return false;
}

// Looks for the method through the type information of the target's behaviours; other components
// and parts without type information are passed over.
bool answersMethod(const engine::SceneObject& target, std::string_view method) {
    for (const auto& part : target.components()) {
        if (part->asBehaviour() != nullptr && part->type() != nullptr &&
            part->type()->findMethod(method) != nullptr)
            return true;
    }
    return false;
}

}  // namespace

void ZorAction::validate(std::vector<std::string>& problems) const {
    // The limits repeat the highest enumerator of each enum in the header and must grow with it.
    checkEnum(SelectionState, 6, "SelectionState", "ActionState", problems);
    checkEnum(SelectionActionType, 1, "SelectionActionType", "ActionType", problems);
    checkEnum(SelectedObject, 2, "SelectedObject", "OtherObject", problems);
    checkEnum(selectedTask, 17, "selectedTask", "TaskType", problems);
    checkEnum(findMethod, 4, "findMethod", "TargetFindMedhtod", problems);
    if (DelayInAction < 0.0f) {
        problems.push_back(fmt::format(
            "DelayInAction: {} s is negative; the action would run a frame later", DelayInAction));
    }
    // Only these two can be checked ahead: the object itself is always there, and contact targets
    // are known only in play.
    const bool looksUp =
        findMethod == TargetFindMedhtod::byTag || findMethod == TargetFindMedhtod::byName;
    if (SelectionActionType == ActionType::GameEvents && needsTarget(selectedTask) && looksUp &&
        !anyObjectMatches(world(), findMethod, value)) {
        problems.push_back(
            fmt::format("value: no object {} '{}' in the scene; the task finds nothing",
                        findMethod == TargetFindMedhtod::byTag ? "tagged" : "named", value));
    }
    for (size_t i = 0; i < BoundAction.calls.size(); ++i) {
        const engine::BoundCall& call = BoundAction.calls[i];
        const engine::SceneObject* target = call.target.get();
        if (target == nullptr) continue;
        // SetActive with an integer argument addresses the object itself rather than a behaviour,
        // so no behaviour need declare it.
        const bool switchesObject =
            call.method == "SetActive" && engine::kindOf(call.argument) == engine::ArgKind::Int;
        if (!switchesObject && !answersMethod(*target, call.method)) {
            problems.push_back(
                fmt::format("BoundAction[{}]: no behaviour of '{}' has a method '{}'", i,
                            target->path(), call.method));
        }
    }
}

/*
 * Reaches the car's controller by registered names instead of its class. A PlayerCar holds a
 * reference that each call resolves anew; fields are then looked up by name and their values
 * passed through JSON in both directions.
 */
#include "ui/PlayerCar.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "core/SceneQueries.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace {

constexpr std::string_view kControllerType = "CarUserControl";

// Returns null for an unregistered type, a type without instanceOf, or an unknown field. A
// non-null result therefore also tells callers that instanceOf below can be used on this target.
const engine::FieldInfo* fieldOf(const engine::Component& target, std::string_view field) {
    const engine::TypeInfo* type = target.type();
    return type != nullptr && type->instanceOf != nullptr ? type->findField(field) : nullptr;
}

// The registry reads and writes fields through the instance address it hands out;
// writing a field to JSON never changes the component.
void* instanceOf(const engine::Component& target) {
    // Precondition: fieldOf has returned a field for this target, which establishes that type()
    // and its instanceOf are not null.
    return target.type()->instanceOf(const_cast<engine::Component*>(&target));
}

std::optional<double> numberField(const engine::Component& target, std::string_view field) {
    const engine::FieldInfo* info = fieldOf(target, field);
    if (info == nullptr) return std::nullopt;
    nlohmann::json value;
    info->write(instanceOf(target), value);
    // Integers and floating-point values both pass, so one reader serves the life state and the
    // nitrous amount; anything else reads as absent.
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

void setIntField(engine::Component& target, std::string_view field, int value) {
    const engine::FieldInfo* info = fieldOf(target, field);
    if (info == nullptr) {
        spdlog::warn("{} has no field {}", target.type() ? target.type()->name : "component",
                     field);
        return;
    }
    // The context gives the field reader the registry and brings back the error text logged below.
    engine::ReadContext context(target.world().registry());
    if (!info->read(instanceOf(target), nlohmann::json(value), context)) {
        spdlog::warn("could not set {}: {}", field, context.error);
    }
}

}  // namespace

PlayerCar PlayerCar::find(const engine::World& world) {
    // The search happens once, here. A car spawned later is not picked up by an empty PlayerCar,
    // so the caller has to call find again.
    return PlayerCar(findBehaviourByTypeName(world, kControllerType));
}

void PlayerCar::setEnabled(bool enabled) const {
    if (engine::Behaviour* car = controller.get()) car->setEnabled(enabled);
}

void PlayerCar::setState(CarLifeState state) const {
    if (engine::Behaviour* car = controller.get())
        setIntField(*car, "currentState", static_cast<int>(state));
}

CarLifeState PlayerCar::state() const {
    engine::Behaviour* car = controller.get();
    if (car == nullptr) return CarLifeState::None;
    const auto value = numberField(*car, "currentState");
    // The number goes from double to int to the enumeration, so 2.0 becomes Dead. A missing or
    // non-numeric field reads as None, the same as no car.
    return value ? static_cast<CarLifeState>(static_cast<int>(*value)) : CarLifeState::None;
}

float PlayerCar::nitrousAmount() const {
    engine::Behaviour* car = controller.get();
    if (car == nullptr) return 0.0f;
    return static_cast<float>(numberField(*car, "NitrousAmount").value_or(0.0));
}

bool callOnSceneBehaviour(const engine::World& world, std::string_view typeName,
                          std::string_view method) {
    engine::Behaviour* target = findBehaviourByTypeName(world, typeName);
    if (target == nullptr) return false;
    const engine::MethodInfo* info = target->type()->findMethod(method);
    // The result of callMethod is passed on, so false can also mean that the method was found but
    // the call did not succeed.
    return info != nullptr && engine::callMethod(*info, *target, {});
}

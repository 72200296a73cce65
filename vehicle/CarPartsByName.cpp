/*
 * Looks up behaviours by registered type name, then reads, writes or calls their members through
 * the type's field and method tables. Field values pass through JSON in both directions, so
 * callers need only a name and a plain number. A missing type record or member gives false or an
 * empty result, which callers have to check.
 */
#include "vehicle/CarPartsByName.h"

#include <nlohmann/json.hpp>

#include "core/SceneQueries.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace {

constexpr std::string_view kCarUserControl = "CarUserControl";
constexpr std::string_view kHud = "Zor_InGameUiController";

const engine::FieldInfo* fieldOf(const engine::Component& part, std::string_view field) {
    return part.type() != nullptr ? part.type()->findField(field) : nullptr;
}

bool writeField(engine::Component& part, std::string_view field, const nlohmann::json& value) {
    const engine::FieldInfo* info = fieldOf(part, field);
    if (info == nullptr || part.type()->instanceOf == nullptr) return false;
    engine::ReadContext context(part.gameObject().world().registry());
    // The field's `read` takes the JSON value into the component; intField uses its counterpart
    // `write` to get a value out.
    return info->read(part.type()->instanceOf(&part), value, context);
}

}  // namespace

engine::Behaviour* findCarPart(const engine::GameObject& car, std::string_view typeName) {
    // The car's own part comes first, so a scene with several such parts does not hand back
    // another object's.
    if (engine::Behaviour* own = behaviourByTypeName(car, typeName)) return own;
    return findBehaviourByTypeName(car.world(), typeName);
}

engine::Behaviour* findCarUserControl(const engine::GameObject& car) {
    return findCarPart(car, kCarUserControl);
}

std::optional<int> intField(const engine::Component& part, std::string_view field) {
    const engine::FieldInfo* info = fieldOf(part, field);
    if (info == nullptr || part.type()->instanceOf == nullptr) return std::nullopt;
    nlohmann::json value;
    // instanceOf is given a mutable component, hence the cast; the call is here to fill `value`
    // from the field.
    info->write(part.type()->instanceOf(const_cast<engine::Component*>(&part)), value);
    // A float or boolean field gives nothing rather than a converted number.
    if (!value.is_number_integer()) return std::nullopt;
    return value.get<int>();
}

bool setIntField(engine::Component& part, std::string_view field, int value) {
    return writeField(part, field, nlohmann::json(value));
}

bool setFloatField(engine::Component& part, std::string_view field, float value) {
    return writeField(part, field, nlohmann::json(value));
}

bool callNamedMethod(engine::Component& part, std::string_view method) {
    const engine::MethodInfo* info = part.type() != nullptr ? part.type()->findMethod(method) : nullptr;
    return info != nullptr && engine::callMethod(*info, part, {});
}

void hideHud(const engine::World& world) {
    // The HUD publishes itself on its first frame; until a scene has one, a crash
    // simply leaves the HUD alone.
    if (engine::Behaviour* hud = findBehaviourByTypeName(world, kHud)) callNamedMethod(*hud, "HideHud");
}

/*
 * Reads and writes component fields by name, using JSON as the common form between the caller and
 * the registry's own readers and writers. Each function first looks the field up through fieldOf
 * and gives up if that is null; only then may instanceOf be called, since it follows the type
 * pointer unchecked. Setting a reference takes a second pass, because reading one leaves it
 * pending.
 */
#include "vehicle/FieldAccess.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

// Null as well for a type that has no instanceOf function, so a field found here can also be
// reached.
const engine::FieldInfo* fieldOf(const engine::Component& target, std::string_view field) {
    const engine::TypeInfo* type = target.type();
    return type != nullptr && type->instanceOf != nullptr ? type->findField(field) : nullptr;
}

// The registry reads fields from scene data; the instance pointer it wants is the
// same for reading and writing, and reading never changes the component.
void* instanceOf(const engine::Component& target) {
    return target.type()->instanceOf(const_cast<engine::Component*>(&target));
}

// A reference is read as an object path and resolved afterwards; this resolver
// answers every path with the one object we mean.
class OneObject : public engine::ReferenceResolver {
public:
    explicit OneObject(engine::SceneObject* object) : only(object) {}
    engine::SceneObject* findObject(std::string_view) override { return only; }
    engine::TemplateRef findTemplate(std::string_view) override { return nullptr; }

private:
    engine::SceneObject* only;
};

}  // namespace

bool setReferenceField(engine::Component& target, std::string_view field,
                       engine::SceneObject* value) {
    const engine::FieldInfo* info = fieldOf(target, field);
    if (info == nullptr) return false;
    OneObject resolver(value);
    engine::ReadContext context(target.world().registry(), &resolver);
    // A null value is written as JSON null, which is how the reference gets cleared.
    const nlohmann::json path =
        value != nullptr ? nlohmann::json(value->path()) : nlohmann::json(nullptr);
    if (!info->read(instanceOf(target), path, context)) return false;
    // Each pending reference is given the object itself, so two objects sharing a path cannot be
    // confused. A non-empty answer from apply counts as failure.
    for (auto& pending : context.pending) {
        if (!pending.apply(value).empty()) return false;
    }
    return true;
}

// Matches on the field's name alone, whatever it holds, so colorField can still give nothing for
// the component returned.
engine::Component* componentWithField(const engine::SceneObject& object, std::string_view field) {
    for (const auto& part : object.components()) {
        if (fieldOf(*part, field) != nullptr) return part.get();
    }
    return nullptr;
}

std::optional<engine::Color> colorField(const engine::Component& target, std::string_view field) {
    const engine::FieldInfo* info = fieldOf(target, field);
    if (info == nullptr) return std::nullopt;
    nlohmann::json value;
    info->write(instanceOf(target), value);
    // A colour is recognised by its written form, an array of exactly four numbers: [1, 0, 0, 1]
    // passes, [1, 0, 0] gives nothing.
    if (!value.is_array() || value.size() != 4) return std::nullopt;
    for (const auto& channel : value) {
        if (!channel.is_number()) return std::nullopt;
    }
    return engine::Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                         value[3].get<float>()};
}

bool setColorField(engine::Component& target, std::string_view field, const engine::Color& value) {
    const engine::FieldInfo* info = fieldOf(target, field);
    if (info == nullptr) return false;
    engine::ReadContext context(target.world().registry());
    return info->read(instanceOf(target), nlohmann::json{value.r, value.g, value.b, value.a},
                      context);
}

// False both when no such method is registered and when the call itself reports failure.
bool callMethodByName(engine::Component& target, std::string_view method) {
    const engine::TypeInfo* type = target.type();
    const engine::MethodInfo* info = type != nullptr ? type->findMethod(method) : nullptr;
    return info != nullptr && engine::callMethod(*info, target, {});
}

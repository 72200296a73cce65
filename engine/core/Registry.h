#pragma once
// The reflection registry: every component type registers once with its name, a
// factory, its fields (read from and written to JSON) and its methods callable by
// name. Scene files, templates, send-message, bound call lists, animation events
// and SDK messages all go through it.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/TypeCasts.h"

namespace engine {

class Component;
class SceneObject;
class TypeRegistry;
struct TemplateAsset;
using TemplateRef = std::shared_ptr<const TemplateAsset>;

// A check of one scene object as a whole, for level-data faults that no single
// component can see (an object named as a hazard without the part that hazard
// needs). Scene validation runs every rule on every object after its components'
// own checks; each problem is one line.
using ObjectRule =
    std::function<void(const SceneObject& object, std::vector<std::string>& problems)>;

// Resolves the references of a file being read: object paths within the scene or
// template, and template names.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    virtual SceneObject* findObject(std::string_view path) = 0;
    virtual TemplateRef findTemplate(std::string_view name) = 0;
};

// State of one read of fields from JSON. References are resolved after every
// object of the file exists, through `resolveLater`.
struct ReadContext {
    explicit ReadContext(const TypeRegistry& types, ReferenceResolver* references = nullptr)
        : registry(types), resolver(references) {}

    const TypeRegistry& registry;
    ReferenceResolver* resolver = nullptr;  // null: references cannot be read
    std::string error;                      // set by a failing read

    struct PendingReference {
        std::string path;
        std::string field;  // field path for the error message, filled by the reader
        // Applies the found object; returns an error text or empty on success.
        std::function<std::string(SceneObject*)> apply;
    };
    std::vector<PendingReference> pending;
    std::string currentField;

    void resolveLater(std::string path, std::function<std::string(SceneObject*)> apply) {
        pending.push_back({std::move(path), currentField, std::move(apply)});
    }
};

struct FieldInfo {
    std::string name;
    // Reads the field from JSON into the instance; false with ctx.error on failure.
    std::function<bool(void* instance, const nlohmann::json& value, ReadContext& ctx)> read;
    // Writes the field's current value as JSON (for inspectors and copies).
    std::function<void(const void* instance, nlohmann::json& out)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind parameter = ArgKind::None;
    std::function<void(Component& target, const Arg& argument)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;  // empty for plain structs
    // The address the fields of a component of this type are read through.
    void* (*instanceOf)(Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const TypeInfo* base = nullptr;  // fields and methods inherited from a registered base
    // For behaviours: the frame hooks the type overrides (FrameHook bits); every one
    // for types that did not say.
    uint8_t frameHooks = 0xff;
    // What a component of exactly this type is when looked up as another type.
    TypeCasts casts;

    const FieldInfo* findField(std::string_view fieldName) const;
    const MethodInfo* findMethod(std::string_view methodName) const;
    bool isA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    TypeInfo& addType(std::string name, std::type_index type);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;

    // Enumerations are read from their value names or from integers.
    void addEnum(std::type_index type, std::vector<std::pair<std::string, int>> values);
    const std::vector<std::pair<std::string, int>>* enumValues(std::type_index type) const;

    // Every registered component type, in registration order.
    std::vector<const TypeInfo*> types() const;

    // Object rules of scene validation, under a name that the error lines show.
    void addObjectRule(std::string name, ObjectRule rule);
    const std::vector<std::pair<std::string, ObjectRule>>& objectRules() const { return rules; }

private:
    std::vector<std::unique_ptr<TypeInfo>> infos;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, int>>> enums;
    std::vector<std::pair<std::string, ObjectRule>> rules;
};

// Calls a method with an argument, converting between int and float; logs and
// returns false when the argument cannot be converted.
bool callMethod(const MethodInfo& method, Component& target, const Arg& argument);

}  // namespace engine

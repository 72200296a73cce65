/*
 * Holds the description of each registered type and answers lookups by name or by C++ type.
 * addType owns the TypeInfo and enters it in two indexes, the TypeInfo searches walk from a type
 * to its bases, and callMethod fits a loosely typed argument to the parameter of the method found.
 * Lookups report a miss with null and leave the tables unchanged.
 */
#include "engine/core/Registry.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "engine/core/Component.h"

namespace engine {

// The search starts at the type itself, so a field of a derived type hides one of the same name in
// its base.
const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* info = this; info != nullptr; info = info->base) {
        for (const FieldInfo& field : info->fields) {
            if (field.name == fieldName) return &field;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view methodName) const {
    for (const TypeInfo* info = this; info != nullptr; info = info->base) {
        for (const MethodInfo& method : info->methods) {
            if (method.name == methodName) return &method;
        }
    }
    return nullptr;
}

// Comparing addresses is enough because addType makes a single TypeInfo per type. A type counts as
// its own kind.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* info = this; info != nullptr; info = info->base) {
        if (info == &other) return true;
    }
    return false;
}

TypeRegistry::TypeRegistry() = default;

TypeInfo& TypeRegistry::addType(std::string name, std::type_index type) {
    // Both keys are checked before anything is stored, so a refused type leaves the registry
    // unchanged.
    if (byName.count(name) != 0 || byType.count(type) != 0) {
        throw std::logic_error("type registered twice: " + name);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    // The TypeInfo lives on the heap, so this pointer and the returned reference stay valid while
    // infos grows.
    TypeInfo* raw = info.get();
    infos.push_back(std::move(info));
    byName.emplace(std::move(name), raw);
    byType.emplace(type, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

void TypeRegistry::addEnum(std::type_index type, std::vector<std::pair<std::string, int>> values) {
    // A second registration replaces the first list, where addType would throw.
    enums[type] = std::move(values);
}

const std::vector<std::pair<std::string, int>>* TypeRegistry::enumValues(
    std::type_index type) const {
    auto it = enums.find(type);
    return it == enums.end() ? nullptr : &it->second;
}

void TypeRegistry::addObjectRule(std::string name, ObjectRule rule) {
    rules.emplace_back(std::move(name), std::move(rule));
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
    std::vector<const TypeInfo*> list;
    for (const auto& info : infos) {
        // Plain structs have no factory and are left out.
        if (info->create) list.push_back(info.get());
    }
    return list;
}

bool callMethod(const MethodInfo& method, Component& target, const Arg& argument) {
    const ArgKind given = kindOf(argument);
    if (given == method.parameter) {
        method.call(target, argument);
        return true;
    }
    // Numbers convert between int and float; a method without parameter ignores
    // the argument, as a message with a payload reaches a method that wants none.
    switch (method.parameter) {
        case ArgKind::None:
            method.call(target, Arg{});
            return true;
        case ArgKind::Int:
            if (given == ArgKind::Float) {
                // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
                method.call(target, Arg{static_cast<int>(std::get<float>(argument))});
                return true;
            }
            break;
        case ArgKind::Float:
            if (given == ArgKind::Int) {
                method.call(target, Arg{static_cast<float>(std::get<int>(argument))});
                return true;
            }
            break;
        default:
            break;
    }
    spdlog::error("method '{}' called with an argument of the wrong type; call ignored",
                  method.name);
    return false;
}

}  // namespace engine

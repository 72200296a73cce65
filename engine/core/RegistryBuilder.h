/*
 * Turns C++ member pointers into the type-erased read, write and call functions that a
 * TypeRegistry stores. registerType creates the TypeInfo and returns a TypeBuilder, whose chained
 * calls append closures that cast the untyped instance back to T. Reading goes through readField,
 * which picks its branch by type at compile time and recurses for lists and nested structs;
 * ReadContext carries the error text, the current field path and the object references still to be
 * resolved. writeField goes the other way. Nested structs are looked up while reading, but a base
 * has to be registered before the type that names it.
 */
#pragma once
// Registration of component types, their fields and methods, and the reading and
// writing of field values as JSON. Included only by the files that register types
// or read fields themselves, since it pulls in the whole JSON library.
//
//   engine::registerType<BarrelController>(registry, "BarrelController")
//       .field("Activators", &BarrelController::Activators)
//       .method("ProcessAction", &BarrelController::ProcessAction);

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {

template <class T>
struct FieldCodec;

namespace detail {
// The two traits below let readField and writeField recognise a list or a Ref of whatever element
// type, which std::is_same_v cannot do.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// A float field takes only what a float can hold: a larger double does not convert.
inline bool fitsInFloat(double value) {
    // The comparison is made in double, before narrowing: 1e39 is finite as a double but above the
    // float maximum of about 3.4e38, so it is refused.
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
}

// No list in a scene comes near this; a longer one is a damaged file, not content.
inline constexpr size_t kLongestList = 4096;

// Fills `count` consecutive floats from an array of exactly that length. The vector branches pass
// the address of x, which relies on the components lying next to each other in order. Items are
// stored as they are checked, so [1, 2, "a"] fails with the first two already written; callers
// that must keep the old value on failure read into a local first.
inline bool readFloats(const nlohmann::json& value, float* out, size_t count, ReadContext& ctx) {
    if (!value.is_array() || value.size() != count) {
        ctx.error = "expected an array of " + std::to_string(count) + " numbers";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number() || !fitsInFloat(value[i].get<double>())) {
            ctx.error = "expected an array of " + std::to_string(count) + " finite numbers";
            return false;
        }
        out[i] = value[i].get<float>();
    }
    return true;
}
}  // namespace detail

// Reads one value of type T from JSON, by the kind of T (the branches below); types
// with a scene-file form of their own specialise it (bound call lists, curves).
template <class T>
bool readField(const nlohmann::json& json, T& out, ReadContext& ctx);
template <class T>
void writeField(const T& value, nlohmann::json& out);

// Returns false with ctx.error set when the JSON does not fit T. A failed read may leave `out`
// partly filled if T is a vector type, a list or a struct. The order of the branches matters: bool
// is also an integral type, so it has to be tested before the integers to get its own rule.
template <class T>
bool readField(const nlohmann::json& json, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) {
            out = json.get<bool>();
            return true;
        }
        if (json.is_number_integer()) {
            // Integers are accepted as well: 0 is false, while 1 and -1 are both true.
            out = json.get<int>() != 0;
            return true;
        }
        ctx.error = "expected true or false";
        return false;
    } else if constexpr (std::is_enum_v<T>) {
        // Null when the enumeration was never registered; its integers are then only checked
        // against the range of int, and names are refused.
        const auto* values = ctx.registry.enumValues(typeid(T));
        if (json.is_number_integer()) {
            // Only the enumeration's own numbers: others index tables out of bounds.
            const auto wide = json.get<long long>();
            // An enumeration registered without names takes any int.
            if (values != nullptr && !values->empty()) {
                for (const auto& [name, number] : *values) {
                    // Compared at full width, so that 4294967297 is not cut down to 1 and taken
                    // for a valid number.
                    if (number == wide) {
                        out = static_cast<T>(number);
                        return true;
                    }
                }
                ctx.error = std::to_string(wide) + " is not one of the enumeration's numbers";
                return false;
            }
            if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
                ctx.error = "integer out of range";
                return false;
            }
            out = static_cast<T>(wide);
            return true;
        }
        if (json.is_string() && values != nullptr) {
            for (const auto& [name, number] : *values) {
                // Names match exactly, including upper and lower case.
                if (name == json.get<std::string>()) {
                    out = static_cast<T>(number);
                    return true;
                }
            }
        }
        ctx.error = "expected one of the names of the enumeration";
        return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (!json.is_number_integer()) {
            ctx.error = "expected an integer";
            return false;
        }
        const auto wide = json.get<long long>();
        // Checking the wide value before the cast refuses what would otherwise wrap: 300 for a
        // uint8_t is an error, not 44.
        if (wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
            wide > static_cast<long long>(std::numeric_limits<T>::max())) {
            ctx.error = "integer out of range";
            return false;
        }
        out = static_cast<T>(wide);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            ctx.error = "expected a number";
            return false;
        }
        // The float limit applies to double fields too.
        if (!detail::fitsInFloat(json.get<double>())) {
            ctx.error = "number out of range";
            return false;
        }
        out = json.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            ctx.error = "expected a string";
            return false;
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return detail::readFloats(json, &out.x, 2, ctx);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return detail::readFloats(json, &out.x, 3, ctx);
    } else if constexpr (std::is_same_v<T, Vec4>) {
        return detail::readFloats(json, &out.x, 4, ctx);
    } else if constexpr (std::is_same_v<T, Color>) {
        // With three numbers the alpha keeps its 1, so [1, 0, 0] is opaque red. Reading into this
        // local leaves `out` untouched when an item is bad.
        float rgba[4] = {1, 1, 1, 1};
        if (json.is_array() && json.size() == 3) {
            if (!detail::readFloats(json, rgba, 3, ctx)) return false;
        } else if (!detail::readFloats(json, rgba, 4, ctx)) {
            ctx.error = "expected a colour [r, g, b] or [r, g, b, a]";
            return false;
        }
        out = Color{rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    } else if constexpr (std::is_same_v<T, Quat>) {
        // The file holds angles while the field holds a quaternion, so the numbers are read into a
        // local and converted only once all three are good.
        Vec3 euler;
        if (!detail::readFloats(json, &euler.x, 3, ctx)) {
            ctx.error = "expected Euler angles [x, y, z] in degrees";
            return false;
        }
        out = quatFromEuler(euler);
        return true;
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        // Null is a valid value and clears the field; a name that cannot be found is an error.
        if (json.is_null()) {
            out = nullptr;
            return true;
        }
        if (!json.is_string() || ctx.resolver == nullptr) {
            ctx.error = "expected a template name";
            return false;
        }
        out = ctx.resolver->findTemplate(json.get<std::string>());
        if (!out) {
            ctx.error = "no template named '" + json.get<std::string>() + "'";
            return false;
        }
        return true;
    } else if constexpr (detail::IsRef<T>::value) {
        using Target = std::remove_pointer_t<decltype(std::declval<T>().get())>;
        // Null needs no lookup, so the field is cleared at once instead of being queued.
        if (json.is_null()) {
            out = nullptr;
            return true;
        }
        if (!json.is_string()) {
            ctx.error = "expected an object path";
            return false;
        }
        // The closure writes through this address after readField has returned. The Ref must
        // therefore stay where it is until the pending references have been applied: the object
        // being filled may not be moved, nor a list holding it resized.
        T* slot = &out;
        // Success here means only that the path was queued; a path that leads nowhere shows up
        // when the references are resolved.
        ctx.resolveLater(json.get<std::string>(), [slot](SceneObject* found) -> std::string {
            if constexpr (std::is_same_v<Target, SceneObject>) {
                *slot = found;
            } else {
                // `found` is dereferenced here, so apply must be given an existing object when the
                // field refers to a component.
                Target* part = found->component<Target>();
                if (part == nullptr) return "the object has no component of the field's type";
                *slot = part;
            }
            return {};
        });
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        using Item = typename T::value_type;
        if (!json.is_array()) {
            ctx.error = "expected an array";
            return false;
        }
        // Tested before the resize, so a damaged file cannot ask for a huge allocation.
        if (json.size() > detail::kLongestList) {
            ctx.error = "more than " + std::to_string(detail::kLongestList) + " items";
            return false;
        }
        // Clearing first makes every item start from its default; otherwise a struct item that
        // leaves out a field would keep the value of the old item at that index.
        out.clear();
        // The list gets its full size before the first item is read, because a Ref item queues its
        // own address and growth would move it.
        out.resize(json.size());
        // Saved so that each item builds its path from the list's own: item 2 of "Activators" is
        // reported as "Activators[2]".
        const std::string field = ctx.currentField;
        for (size_t i = 0; i < json.size(); ++i) {
            ctx.currentField = field + "[" + std::to_string(i) + "]";
            Item& item = out[i];
            // Leaving early keeps currentField at the failing item, where an error message can
            // pick it up. It is put back only after the whole list has been read.
            if (!readField(json[i], item, ctx)) return false;
        }
        ctx.currentField = field;
        return true;
    } else {
        // A plain struct registered with registerType<T> (no factory).
        const TypeInfo* info = ctx.registry.find(typeid(T));
        if (info == nullptr) {
            ctx.error = "field type is not registered";
            return false;
        }
        if (!json.is_object()) {
            ctx.error = "expected an object with the fields of " + info->name;
            return false;
        }
        const std::string field = ctx.currentField;
        // Driven by the keys of the JSON, not by the registered fields: a field the file leaves
        // out keeps the value it has, and a key without a field stops the read, which catches
        // misspelt names. Paths nest, so a member of a list item reads like "Slots[2].Speed".
        for (auto it = json.begin(); it != json.end(); ++it) {
            const FieldInfo* member = info->findField(it.key());
            ctx.currentField = field + "." + it.key();
            if (member == nullptr) {
                ctx.error = "unknown field";
                return false;
            }
            // The member's closure casts this address back to the struct type it was registered
            // with.
            if (!member->read(&out, it.value(), ctx)) return false;
        }
        ctx.currentField = field;
        return true;
    }
}

// Writes the forms that readField accepts, apart from plain structs, which give an empty object.
// It has no way to report failure.
template <class T>
void writeField(const T& value, nlohmann::json& out) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                  std::is_same_v<T, std::string>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        // Written as its number, not its name; readField takes either for an enumeration
        // registered with names.
        out = static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        out = {value.x, value.y};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        out = {value.x, value.y, value.z};
    } else if constexpr (std::is_same_v<T, Vec4>) {
        out = {value.x, value.y, value.z, value.w};
    } else if constexpr (std::is_same_v<T, Color>) {
        // Alpha is written even when it is 1, so a colour read from three numbers comes back as
        // four.
        out = {value.r, value.g, value.b, value.a};
    } else if constexpr (std::is_same_v<T, Quat>) {
        const Vec3 euler = eulerFromQuat(value);
        out = {euler.x, euler.y, euler.z};
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
        // An empty reference is written as null, which readField turns back into an empty one.
        out = nullptr;
        if (value) out = templateName(*value);
    } else if constexpr (detail::IsRef<T>::value) {
        out = nullptr;
        // get() is also null once the target has been destroyed, so a stale reference is written
        // as null.
        if (auto* target = value.get()) {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(value.get())>,
                                         SceneObject>) {
                out = target->path();
            } else {
                // A component is named by the path of its object alone; on reading, the field's
                // type selects the component there.
                out = target->object().path();
            }
        }
    } else if constexpr (detail::IsVector<T>::value) {
        out = nlohmann::json::array();
        for (const auto& item : value) {
            nlohmann::json element;
            writeField(item, element);
            out.push_back(std::move(element));
        }
    } else {
        out = nlohmann::json::object();  // structs are written field by field elsewhere
    }
}

// Bound call lists and their arguments have a scene-file form of their own.
template <>
bool readField<Arg>(const nlohmann::json& json, Arg& out, ReadContext& ctx);
// These specialisations have to be declared ahead of any use with Arg or CallList. If the general
// template were instantiated for them first, the program would be ill-formed.
template <>
void writeField<Arg>(const Arg& value, nlohmann::json& out);
template <>
bool readField<CallList>(const nlohmann::json& json, CallList& out, ReadContext& ctx);
template <>
void writeField<CallList>(const CallList& value, nlohmann::json& out);

// Returned by registerType; adds fields and methods to the type it registered.
template <class T>
class TypeBuilder {
public:
    // Keeps a reference to the TypeInfo owned by the registry, so the registry must outlive the
    // builder.
    explicit TypeBuilder(TypeInfo& registered) : info(registered) {}

    // Wraps a member pointer in closures that take an untyped instance. That address must be one
    // of a T, since the cast from void* cannot adjust or check it. Names are not tested for
    // duplicates; findField returns the one added first.
    template <class Field>
    TypeBuilder& field(std::string name, Field T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [member](void* instance, const nlohmann::json& value, ReadContext& ctx) {
            return readField(value, static_cast<T*>(instance)->*member, ctx);
        };
        field.write = [member](const void* instance, nlohmann::json& out) {
            writeField(static_cast<const T*>(instance)->*member, out);
        };
        info.fields.push_back(std::move(field));
        return *this;
    }

    // A number field that sizes something made whole at creation (a pool, a ring):
    // a value outside [least, most] is refused while the file is read, by loads and
    // validation alike, before anything is made of it.
    template <class Field>
    TypeBuilder& boundedField(std::string name, Field T::*member, Field least, Field most) {
        static_assert(std::is_arithmetic_v<Field>);
        field(std::move(name), member);
        // field() has just appended its entry, so back() is the one to wrap. Its reader is moved
        // into the new closure, which runs it first and then checks the limits.
        auto read = std::move(info.fields.back().read);
        info.fields.back().read = [read = std::move(read), member, least, most](
                                      void* instance, const nlohmann::json& value,
                                      ReadContext& ctx) {
            Field& slot = static_cast<T*>(instance)->*member;
            // The plain reader stores straight into the member, so the old value is kept to undo a
            // number outside the limits. With limits 1 to 64 and a member at 16, reading 100
            // stores 100, fails the test, and puts 16 back. Both limits themselves are allowed.
            const Field before = slot;
            if (!read(instance, value, ctx)) return false;
            if (slot < least || slot > most) {
                slot = before;
                ctx.error = "must be from " + std::to_string(least) + " to " + std::to_string(most);
                return false;
            }
            return true;
        };
        return *this;
    }

    // A field set through accessors (for engine components with side effects).
    template <class Value, class Getter, class Setter>
    TypeBuilder& property(std::string name, Getter getter, Setter setter) {
        FieldInfo field;
        field.name = std::move(name);
        field.read = [setter](void* instance, const nlohmann::json& value, ReadContext& ctx) {
            // The setter sees only a value that was read completely, so a failed read has no side
            // effects. Value must be finished when readField returns; a Ref is not, as its target
            // is filled in later.
            Value parsed{};
            if (!readField(value, parsed, ctx)) return false;
            setter(*static_cast<T*>(instance), parsed);
            return true;
        };
        field.write = [getter](const void* instance, nlohmann::json& out) {
            writeField(static_cast<Value>(getter(*static_cast<const T*>(instance))), out);
        };
        info.fields.push_back(std::move(field));
        return *this;
    }

    // In all the overloads the argument is unpacked with std::get, which throws if the variant
    // holds another kind. Calls therefore belong in callMethod, which matches or converts the
    // argument to the kind registered here.
    TypeBuilder& method(std::string name, void (T::*function)()) {
        return addMethod(std::move(name), ArgKind::None, [function](Component& c, const Arg&) {
            (static_cast<T&>(c).*function)();
        });
    }
    TypeBuilder& method(std::string name, void (T::*function)(int)) {
        return addMethod(std::move(name), ArgKind::Int, [function](Component& c, const Arg& a) {
            (static_cast<T&>(c).*function)(std::get<int>(a));
        });
    }
    // A bool parameter is registered as Int, with any number but 0 meaning true. A Float argument
    // is first cut to an int by callMethod, so 0.5 arrives as false and 1.5 as true.
    TypeBuilder& method(std::string name, void (T::*function)(bool)) {
        return addMethod(std::move(name), ArgKind::Int, [function](Component& c, const Arg& a) {
            (static_cast<T&>(c).*function)(std::get<int>(a) != 0);
        });
    }
    TypeBuilder& method(std::string name, void (T::*function)(float)) {
        return addMethod(std::move(name), ArgKind::Float, [function](Component& c, const Arg& a) {
            (static_cast<T&>(c).*function)(std::get<float>(a));
        });
    }
    TypeBuilder& method(std::string name, void (T::*function)(const std::string&)) {
        return addMethod(std::move(name), ArgKind::String, [function](Component& c, const Arg& a) {
            (static_cast<T&>(c).*function)(std::get<std::string>(a));
        });
    }
    // The method receives null when the reference is empty or its object has been destroyed, and
    // has to allow for that.
    TypeBuilder& method(std::string name, void (T::*function)(SceneObject*)) {
        return addMethod(std::move(name), ArgKind::Object, [function](Component& c, const Arg& a) {
            (static_cast<T&>(c).*function)(std::get<Ref<SceneObject>>(a).get());
        });
    }

    // Inherits the fields and methods registered for a base class.
    template <class Base>
    TypeBuilder& base(const TypeRegistry& registry) {
        static_assert(std::is_base_of_v<Base, T>);
        // An unregistered Base gives null here, and T then inherits nothing without an error.
        // Inherited field closures cast the instance address to Base, so the Base part has to lie
        // at the start of T.
        info.base = registry.find(typeid(Base));
        return *this;
    }

private:
    // The kind must agree with the type the closure unpacks, because callMethod relies on it alone
    // to prepare the argument.
    TypeBuilder& addMethod(std::string name, ArgKind kind,
                           std::function<void(Component&, const Arg&)> call) {
        info.methods.push_back(MethodInfo{std::move(name), kind, std::move(call)});
        return *this;
    }
    TypeInfo& info;
};

// Registers a component type (default constructible, derived from Component) or,
// for other types, a plain struct usable as a field.
template <class T>
TypeBuilder<T> registerType(TypeRegistry& registry, std::string name) {
    TypeInfo& info = registry.addType(std::move(name), typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
        // Only components get a factory, and TypeRegistry::types() lists just the types that have
        // one. A plain struct is still found by its type when a field of it is read.
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        // Goes through T* on the way to void*: with several bases the Component part may lie at
        // another address than the T that the field closures expect.
        info.instanceOf = [](Component* part) -> void* { return static_cast<T*>(part); };
    }
    // Types not derived from Behaviour keep the default with all bits set.
    if constexpr (std::is_base_of_v<Behaviour, T>) info.frameHooks = frameHooksOf<T>();
    return TypeBuilder<T>(info);
}

// Without this call readField refuses the names of E. An empty list registers E but lets it take
// any int.
template <class E>
void registerEnum(TypeRegistry& registry, std::vector<std::pair<std::string, int>> values) {
    static_assert(std::is_enum_v<E>);
    registry.addEnum(typeid(E), std::move(values));
}

}  // namespace engine

/*
 * Ties the property text of an animation curve to a live object and writes values through that
 * tie. The text is split into head, field and channel; checkProperty judges it against the type
 * registry alone, bindCurve resolves it on one object, and applyCurve uses the result. bindCurve
 * relies on the property having passed checkProperty, since it uses the axis and field it looks up
 * without testing them. An unresolved binding stays Unbound, which applyCurve ignores.
 */
#include "engine/anim/ClipBinding.h"

#include <spdlog/fmt/fmt.h>

#include <array>

#include "engine/anim/AnimatorController.h"
#include "engine/core/RegistryBuilder.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The parts are views into the caller's text, so they must not outlive it; a missing part is
// empty.
struct PropertyName {
    std::string_view head;     // "position", "rotation", "scale" or a component type
    std::string_view field;    // axis of a transform property, or a field name
    std::string_view channel;  // optional channel of a component field
};

PropertyName split(std::string_view property) {
    PropertyName parts;
    const size_t first = property.find('.');
    parts.head = property.substr(0, first);
    if (first == std::string_view::npos) return parts;
    const std::string_view rest = property.substr(first + 1);
    const size_t second = rest.find('.');
    parts.field = rest.substr(0, second);
    // Everything after the second dot is the channel, so "a.b.c.d" gives the channel "c.d", which
    // channelIndex turns down.
    if (second != std::string_view::npos) parts.channel = rest.substr(second + 1);
    return parts;
}

bool isTransformProperty(std::string_view head) {
    return head == "position" || head == "rotation" || head == "scale";
}

int axisIndex(std::string_view axis) {
    if (axis == "x") return 0;
    if (axis == "y") return 1;
    if (axis == "z") return 2;
    return -1;
}

int channelIndex(std::string_view channel) {
    constexpr std::array<std::string_view, 8> kNames = {"x", "y", "z", "w", "r", "g", "b", "a"};
    for (size_t i = 0; i < kNames.size(); ++i) {
        // The two spellings share slots: "g" is entry 5 and gives 1, while "w" and "a" are entries
        // 3 and 7 and both give 3.
        if (channel == kNames[i]) return static_cast<int>(i % 4);
    }
    return -1;
}

}  // namespace

bool checkProperty(const TypeRegistry& registry, std::string_view property, std::string& why) {
    const PropertyName parts = split(property);
    if (isTransformProperty(parts.head)) {
        if (axisIndex(parts.field) < 0 || !parts.channel.empty()) {
            why = fmt::format("expected {}.x, .y or .z", parts.head);
            return false;
        }
        return true;
    }
    const TypeInfo* type = registry.find(parts.head);
    // A registered type with no create function is turned down like an unknown name.
    if (type == nullptr || !type->create) {
        why = fmt::format("'{}' is neither a transform property nor a component type", parts.head);
        return false;
    }
    if (parts.field.empty() || type->findField(parts.field) == nullptr) {
        why = fmt::format("{} has no field '{}'", parts.head, parts.field);
        return false;
    }
    // Only the spelling is checked here; whether the field holds a number or has that many
    // channels is found by bindCurve from the live value.
    if (!parts.channel.empty() && channelIndex(parts.channel) < 0) {
        why = fmt::format("unknown channel '{}' (x y z w or r g b a)", parts.channel);
        return false;
    }
    return true;
}

CurveBinding bindCurve(const TypeRegistry& registry, SceneObject& animated, const ClipCurve& curve,
                       std::string& why) {
    CurveBinding binding;
    SceneObject* target = &animated;
    if (!curve.path.empty() && curve.path != ".") {
        Transform* found = animated.transform().find(curve.path);
        if (found == nullptr) {
            why = "no object at '" + curve.path + "' below '" + animated.name() + "'";
            return binding;
        }
        target = &found->object();
    }
    const PropertyName parts = split(curve.property);
    // The target is set while binding can still fail, so kind, not target, tells whether a binding
    // is usable.
    binding.target = target;
    if (isTransformProperty(parts.head)) {
        binding.channel = axisIndex(parts.field);
        binding.kind = parts.head == "position"   ? CurveBinding::Kind::Position
                       : parts.head == "rotation" ? CurveBinding::Kind::Rotation
                                                  : CurveBinding::Kind::Scale;
        return binding;
    }
    const TypeInfo* type = registry.find(parts.head);
    Component* component = nullptr;
    for (const auto& part : target->components()) {
        // isA lets a property name a base type and match a derived component; the first match in
        // the object's component order wins.
        if (type != nullptr && part->type() != nullptr && part->type()->isA(*type)) {
            component = part.get();
            break;
        }
    }
    if (component == nullptr) {
        why = fmt::format("'{}' has no {}", target->name(), parts.head);
        return binding;
    }
    binding.component = component;
    binding.field = type->findField(parts.field);
    // The field's JSON form shows its shape: a number is driven whole, an array one channel at a
    // time. With three elements "z" (2) fits but "a" (3) does not, and the binding stays Unbound.
    nlohmann::json current;
    binding.field->write(component->type()->instanceOf(component), current);
    if (parts.channel.empty() && current.is_number()) {
        binding.kind = CurveBinding::Kind::Field;
    } else if (!parts.channel.empty() && current.is_array() &&
               channelIndex(parts.channel) < static_cast<int>(current.size())) {
        binding.kind = CurveBinding::Kind::FieldChannel;
        binding.channel = channelIndex(parts.channel);
    } else {
        why = curve.property + " is not a number" + (parts.channel.empty() ? "" : " channel");
    }
    return binding;
}

void applyCurve(const TypeRegistry& registry, const CurveBinding& binding, float value) {
    SceneObject* target = binding.target.get();
    if (target == nullptr) return;
    Transform& transform = target->transform();
    switch (binding.kind) {
        case CurveBinding::Kind::Unbound:
            return;
        case CurveBinding::Kind::Position: {
            // The whole vector is read back and one axis changed, so separate curves for x, y and
            // z do not overwrite each other.
            Vec3 position = transform.localPosition();
            position[binding.channel] = value;
            transform.setLocalPosition(position);
            return;
        }
        case CurveBinding::Kind::Rotation: {
            Vec3 euler = transform.localEulerAngles();
            euler[binding.channel] = value;
            transform.setLocalEulerAngles(euler);
            return;
        }
        case CurveBinding::Kind::Scale: {
            Vec3 scale = transform.localScale();
            scale[binding.channel] = value;
            transform.setLocalScale(scale);
            return;
        }
        case CurveBinding::Kind::Field:
        case CurveBinding::Kind::FieldChannel:
            break;
    }
    // The component can be gone while its object is still there, so it is checked on its own.
    Component* component = binding.component.get();
    if (component == nullptr) return;
    void* instance = component->type()->instanceOf(component);
    ReadContext ctx(registry);
    if (binding.kind == CurveBinding::Kind::Field) {
        binding.field->read(instance, nlohmann::json(value), ctx);
        return;
    }
    // The field is read back as a whole, so the other channels must be filled with their present
    // values first.
    nlohmann::json current;
    binding.field->write(instance, current);
    current[static_cast<size_t>(binding.channel)] = value;
    binding.field->read(instance, current, ctx);
}

}  // namespace engine

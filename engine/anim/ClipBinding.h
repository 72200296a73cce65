#pragma once
// Private to engine/anim: a clip curve tied to the transform or component field it
// moves on one animated object.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class SceneObject;
class TypeRegistry;
struct ClipCurve;
struct FieldInfo;

// True when `property` names something a curve can move (see AnimatorController.h);
// otherwise false with the reason in `why`.
bool checkProperty(const TypeRegistry& registry, std::string_view property, std::string& why);

struct CurveBinding {
    enum class Kind { Unbound, Position, Rotation, Scale, Field, FieldChannel };
    Kind kind = Kind::Unbound;
    int channel = 0;  // x y z (w) or r g b a
    Ref<SceneObject> target;
    Ref<Component> component;
    const FieldInfo* field = nullptr;
};

// Finds the curve's target below `animated`; an Unbound result (with `why`) when the
// path or the component is missing.
CurveBinding bindCurve(const TypeRegistry& registry, SceneObject& animated, const ClipCurve& curve,
                       std::string& why);
// Writes one value; does nothing when the target is gone. A single channel of a
// vector or colour field is read, changed and written back through the registry.
void applyCurve(const TypeRegistry& registry, const CurveBinding& binding, float value);

}  // namespace engine

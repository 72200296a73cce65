#pragma once
// The one optional argument of a method called by name: nothing, an int, a float,
// a string or a scene object.

#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

using Arg = std::variant<std::monostate, int, float, std::string, Ref<SceneObject>>;

enum class ArgKind { None, Int, Float, String, Object };

inline ArgKind kindOf(const Arg& arg) { return static_cast<ArgKind>(arg.index()); }

}  // namespace engine

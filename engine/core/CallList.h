#pragma once
// A designer-configured, ordered list of method calls on scene objects: target
// object, method name, optional constant argument. Buttons, triggers and timelines
// use it. In scene files:
//   "onClick": [{"target": "HUD/PausePanel", "method": "SetActive", "arg": 1},
//               {"target": "GameController", "method": "Restart"}]

#include <string>
#include <vector>

#include "engine/core/Arg.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class TypeRegistry;

struct BoundCall {
    Ref<SceneObject> target;
    std::string method;
    Arg argument;
};

struct CallList {
    std::vector<BoundCall> calls;

    // Calls each entry in order; "SetActive" with an int argument switches the
    // target object itself, anything else goes to its behaviours by name.
    void invoke() const;
    bool empty() const { return calls.empty(); }
};

// Registers the list's scene-file form with the registry.
void registerCallListType(TypeRegistry& registry);

}  // namespace engine

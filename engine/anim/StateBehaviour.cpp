/*
 * Decides which animator states a behaviour hears and checks the listed names against the
 * controller of the Animator on the same object.
 */
#include "engine/anim/StateBehaviour.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

namespace engine {

bool StateBehaviour::listensTo(std::string_view stateName) const {
    return states.empty() || std::find(states.begin(), states.end(), stateName) != states.end();
}

// An empty list hears every state, so it has nothing to check. Each unknown name is reported
// separately, since it would never match in listensTo.
void StateBehaviour::validate(std::vector<std::string>& problems) const {
    if (states.empty()) return;
    const Animator* animator = object().component<Animator>();
    if (animator == nullptr) {
        problems.push_back("StateBehaviour.states: no Animator on this object");
        return;
    }
    // An animator that adopts its controller at run time has none to check against.
    if (animator->controllerName.empty()) return;
    std::string error;
    const ControllerRef controller = findController(world(), animator->controllerName, error);
    if (!controller) return;  // the animator reports the missing controller
    for (const std::string& name : states) {
        if (controller->findState(name) < 0) {
            problems.push_back("StateBehaviour.states: no state '" + name + "' in controller '" +
                               animator->controllerName + "'");
        }
    }
}

}  // namespace engine

#include "ui/CameraAnimator.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

void CameraAnimator::onCreate() {
    Cameraanim = object().component<engine::Animator>();
    engine::Animator* animator = Cameraanim.get();
    if (animator == nullptr) return;
    std::string level = world().activeSceneName();
    std::transform(level.begin(), level.end(), level.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Most levels have no variant of their own: asking only when the trigger exists
    // keeps the animator from logging about it.
    const engine::ControllerRef& controller = animator->controller();
    if (!controller) return;
    const int parameter = controller->findParameter(level);
    if (parameter >= 0 && controller->parameters[static_cast<size_t>(parameter)].kind ==
                              engine::ParameterKind::Trigger) {
        animator->setTrigger(level);
    }
}

#pragma once
// Hands a level's opening shot over to play: a designer's call switches the follow
// camera on and the camera's intro animator off in one go.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "ui/CarFollowCamera.h"

class ActivateAndDeactivate : public engine::Behaviour {
public:
    void ActivateDeactivate();

    engine::Ref<CarFollowCamera> ActivateSmoothFollow;
    engine::Ref<engine::Animator> DeactivateAnimator;
};

#pragma once
// Lets one animator play a level's own variant: on creation it fires the trigger
// named after the level (its scene name in lower case, "desert03"). An animator
// whose controller has no such trigger carries on as it was.

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class CameraAnimator : public engine::Behaviour {
public:
    void onCreate() override;

    engine::Ref<engine::Animator> Cameraanim;
};

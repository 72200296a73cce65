/*
 * Runs one configured action when an animation state is entered or left. Occurance picks the
 * moment and action picks the deed; with Occurance at Event, neither callback does anything.
 */
#include "ui/ZorAnimState.h"

#include <string_view>

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "ui/CarFollowCamera.h"
#include "ui/LoadAnimator.h"

void ZorAnimState::onStateEnter(engine::Animator&, const engine::AnimatorState&) {
    if (Occurance != ExecuteAt::EnterState) return;
    // The camera action is handled apart, and whatever else is configured goes to playSound, where
    // None falls through without effect.
    if (action == selectedAction::OnCameraScript) {
        handOverToFollowCamera();
    } else {
        playSound();
    }
}

void ZorAnimState::onStateExit(engine::Animator&, const engine::AnimatorState&) {
    // The hand-over belongs to entering a state only.
    if (Occurance == ExecuteAt::ExitState) playSound();
}

void ZorAnimState::handOverToFollowCamera() {
    // The two lookups are independent, so a scene with just one of these components still gets its
    // half of the switch.
    if (auto* follow = world().findComponent<CarFollowCamera>()) follow->setEnabled(true);
    if (auto* flyOver = world().findComponent<LoadAnimator>()) flyOver->setEnabled(false);
}

void ZorAnimState::playSound() {
    switch (action) {
        case selectedAction::PlaySingleShotSound:
            ZorEvents::PlaySingleShotClip.raise(std::string_view(soundName));
            break;
        case selectedAction::PlayloopSound:
            ZorEvents::PlayLoopSound.raise(std::string_view(soundName));
            break;
        case selectedAction::StopLoopSound:
            ZorEvents::StopLoopSound.raise(std::string_view(soundName));
            break;
        case selectedAction::None:
        case selectedAction::OnCameraScript:
            break;
    }
}

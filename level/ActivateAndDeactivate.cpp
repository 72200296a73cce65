/*
 * Switches one camera on and one animator off, testing each reference separately so an empty one
 * does not block the other.
 */
#include "level/ActivateAndDeactivate.h"

void ActivateAndDeactivate::ActivateDeactivate() {
    if (CarFollowCamera* camera = ActivateSmoothFollow.get()) camera->setEnabled(true);
    if (engine::Animator* animator = DeactivateAnimator.get()) animator->setEnabled(false);
}

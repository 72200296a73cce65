/*
 * Picks between two buttons each time it is enabled, asking on the bus before it reads the flag.
 */
#include "sdk/WatchVideoToGetcoins.h"

#include "core/ZorEvents.h"

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.get()) target->setActive(active);
}

}  // namespace

void WatchVideoToGetcoins::onEnable() {
    ZorEvents::CheckIfVideoAvailable.raise();
    setActive(AvailableBtn, isVideoAvailable);
    // The flag is static, so all instances share one answer.
    setActive(NotAvailablebtn, !isVideoAvailable);
}

void WatchVideoToGetcoins::ShowVideo() {
    ZorEvents::PlaySingleShotClip.raise("Click");
    ZorEvents::showVideo.raise();
}

/*
 * Runs the offer from one piece of state, the bar's fill amount: enabling clears it, each frame
 * adds to it, and both the label and the swap to the end panel are read back from it.
 */
#include "sdk/WatchVideo.h"

#include <cmath>
#include <string>

#include "core/ExtensionMethods.h"
#include "core/ZorEvents.h"
#include "engine/core/World.h"

namespace {

void setActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.get()) target->setActive(active);
}

}  // namespace

void WatchVideo::onEnable() {
    if (engine::Image* bar = fillmage.get()) bar->setFillAmount(0.0f);
}

// Scaled frame time: a paused game holds the offer where it is.
void WatchVideo::onFrame() {
    engine::Image* bar = fillmage.get();
    // Without a bar there is no progress to read, so the label and the swap are skipped too.
    if (bar == nullptr) return;
    bar->setFillAmount(bar->fillAmount + world().time().deltaTime() * timeCounter);
    if (engine::Text* label = CounterText.get())
        label->setText(std::to_string(static_cast<int>(countdownAt(bar->fillAmount))));
    if (bar->fillAmount == 1.0f) {
        setActive(gameEnd, true);
        setActive(WatchVideoMenu, false);
    }
}

// With fromValue 25, a fill of 0.2 remaps to 5 and gives 20; a fill of 1 gives 0.
float WatchVideo::countdownAt(float fill) const {
    // nearbyint rounds in the default mode, to nearest with ties to even: 12.5 -> 12.
    return std::nearbyint(fromValue - ExtensionMethods::Remap(fill, 0.0f, 1.0f, 0.0f, fromValue));
}

void WatchVideo::ShowVideo() {
    ZorEvents::PlaySingleShotClip.raise("Click");
    ZorEvents::showVideo.raise();
}

void WatchVideo::PlayerRestart() {
    setActive(gameEnd, false);
    object().setActive(false);
    setActive(HUD, true);
    ZorEvents::OnPlayerRespawn.raise();
}

/*
 * Leads from a start page to the next scene by one route: Continue and LoadLevel both go through
 * open, which records the target and the time, and leave does the loading. onFrame polls that
 * time, and until a departure begins also the input and the wait. Once leaving is set it stays
 * set, so the first request wins.
 */
#include "menus/StartScreen.h"

#include <spdlog/spdlog.h>

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

void StartScreen::onFirstFrame() {
    shownAt = world().time().unscaledTime;
    if (!music.empty()) ZorEvents::PlayLoopSound.raise(std::string_view(music));
}

void StartScreen::onFrame() {
    if (leaveAt >= 0.0 && world().time().unscaledTime >= leaveAt) leave();
    if (leaving) return;
    const engine::Input* input = world().services().input;
    const bool pressed =
        input != nullptr && (input->pointerDown() || input->keyDown(engine::Key::Enter) ||
                             input->keyDown(engine::Key::Space));
    const bool waited = waitSeconds > 0.0f && world().time().unscaledTime - shownAt >= waitSeconds;
    if ((anyInputContinues && pressed) || waited) Continue();
}

void StartScreen::Continue() { open(nextScene, 0.0); }

void StartScreen::LoadLevel(const std::string& sceneName) {
    if (leaving) return;
    ZorEvents::PlaySingleShotClip.raise("Click");
    open(sceneName, kClickSeconds);
}

void StartScreen::open(const std::string& sceneName, double after) {
    if (world().services().scenes == nullptr || leaving) return;
    leaving = true;
    leavingTo = sceneName;
    // Unscaled, so a time scale of 0 can't hold it up: a click at 12.00 with 0.06 to wait opens
    // the scene from 12.06 on.
    leaveAt = world().time().unscaledTime + after;
    if (after <= 0.0) leave();
}

void StartScreen::leave() {
    // Cleared first, or onFrame would load again on the next frame.
    leaveAt = -1.0;
    engine::SceneManager* scenes = world().services().scenes;
    if (scenes == nullptr) return;
    if (leavingTo.empty()) {
        scenes->load(1);
    } else {
        scenes->load(leavingTo);
    }
}

#include "menus/StartScreen.h"

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

void StartScreen::onFirstFrame() { shownAt = world().time().unscaledTime; }

void StartScreen::onFrame() {
    if (leaving) return;
    const engine::Input* input = world().services().input;
    const bool pressed =
        input != nullptr && (input->pointerDown() || input->keyDown(engine::Key::Enter) ||
                             input->keyDown(engine::Key::Space));
    const bool waited = waitSeconds > 0.0f && world().time().unscaledTime - shownAt >= waitSeconds;
    if ((anyInputContinues && pressed) || waited) Continue();
}

void StartScreen::Continue() {
    if (nextScene.empty()) {
        LoadLevel({});
    } else {
        LoadLevel(nextScene);
    }
}

void StartScreen::LoadLevel(const std::string& sceneName) {
    engine::SceneManager* scenes = world().services().scenes;
    if (scenes == nullptr || leaving) return;
    leaving = true;
    if (sceneName.empty()) {
        scenes->load(1);
    } else {
        scenes->load(sceneName);
    }
}

/*
 * Runs the load as a routine, started each time the object is enabled, that polls once a frame.
 * The async handle is shared state: loadLevel has to fill it before showProgress reads it. A
 * failed load, or a world without a scene manager, leads to the error line, a wait in real time
 * and then the level menu.
 */
#include "menus/Loading.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

void Loading::onEnable() {
    if (errorText) errorText->object().setActive(false);
    if (progressBarFillImage) progressBarFillImage->setFillAmount(0.0f);
    startRoutine(loadLevel());
}

engine::Routine Loading::loadLevel() {
    engine::SceneManager* scenes = world().services().scenes;
    const std::string sceneName = sceneToLoad();
    if (currentType == loadingType::LoadFromPlayerPrefence) spdlog::info("{}", sceneName);
    if (scenes != nullptr) {
        // NextLevel loads by build index, so in that mode the name from sceneToLoad serves only
        // the error text.
        async = currentType == loadingType::NextLevel
                    ? scenes->loadAsync(world().activeSceneBuildIndex() + 1)
                    : scenes->loadAsync(sceneName);
        while (!async->isDone()) {
            showProgress();
            co_await engine::NextFrame{};
        }
        // A load that worked has replaced this scene, and this routine with it.
        if (!async->failed()) co_return;
    }
    showFailure(sceneName);
    co_await engine::WaitRealSeconds{kErrorSeconds};
    ZorEvents::LoadLevelMenu(world());
}

std::string Loading::sceneToLoad() const {
    switch (currentType) {
        case loadingType::LoadFromPlayerPrefence:
            return SavedProgress::readString(world(), value, SavedKeys::LevelToLoadDefault);
        case loadingType::LoadFromStringValue:
            return value;
        case loadingType::NextLevel:
            break;
    }
    const int nextIndex = world().activeSceneBuildIndex() + 1;
    const engine::SceneManager* scenes = world().services().scenes;
    // Past the end of the build list there is no name to give: with 12 scenes and the last one
    // running, the text is "build index 12".
    if (scenes == nullptr || nextIndex < 0 ||
        nextIndex >= static_cast<int>(scenes->buildList().size()))
        return "build index " + std::to_string(nextIndex);
    return scenes->buildList()[static_cast<size_t>(nextIndex)];
}

void Loading::showProgress() {
    // Rescales the load's progress to a full bar: 0.45 / 0.9 gives 0.5, shown as 50%.
    float fill = async->progress() / kLoadedProgress;
    if (engine::Image* bar = progressBarFillImage.get()) {
        bar->setFillAmount(fill);
        // The label takes the value the bar holds after the call, so the two agree.
        fill = bar->fillAmount;
    }
    if (engine::Text* label = loadinTextCount.get()) {
        // Without a bar the fill can pass 1, as 1.0 / 0.9 is about 1.11; the limit keeps the label
        // at 100%.
        const long percent = std::lround(std::min(fill, 1.0f) * 100.0f);
        label->setText(std::to_string(percent) + "%");
    }
}

void Loading::showFailure(const std::string& sceneName) {
    spdlog::error("loading screen: no scene '{}' to load; back to the level page", sceneName);
    if (engine::Text* line = errorText.get()) {
        line->setText("Level \"" + sceneName + "\" could not be loaded");
        line->object().setActive(true);
    }
}

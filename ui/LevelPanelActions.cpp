/*
 * Handles the panel buttons through two shared services, the world's time scale and its scene
 * manager. The time scale outlives the button press, so each path that leaves or restarts the
 * level sets it back to 1 first; otherwise a level left from the pause panel would hand its
 * stopped clock on.
 */
#include "ui/LevelPanelActions.h"

#include <spdlog/spdlog.h>

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/input/Replays.h"
#include "engine/scene/SceneManager.h"

void LevelPanelActions::PauseGame() { world().setTimeScale(0.0f); }

void LevelPanelActions::ResumeGame() { world().setTimeScale(1.0f); }

void LevelPanelActions::NextLevel() {
    engine::SceneManager* scenes = world().services().scenes;
    if (scenes == nullptr) {
        spdlog::warn("next level: no scene manager");
        return;
    }
    const int current = scenes->buildIndexOf(world().activeSceneName());
    const int next = current + 1;
    // With five scenes, current 4 gives next 5 and goes to the menu. An unlisted scene is caught
    // by its negative index, since -1 would otherwise load scene 0.
    if (current < 0 || next >= static_cast<int>(scenes->buildList().size())) {
        BackToMenu();
        return;
    }
    world().setTimeScale(1.0f);
    scenes->load(next);
}

void LevelPanelActions::Replay() {
    engine::SceneManager* scenes = world().services().scenes;
    if (scenes == nullptr) {
        spdlog::warn("replay: no scene manager");
        return;
    }
    world().setTimeScale(1.0f);
    scenes->reload();
}

void LevelPanelActions::BackToMenu() {
    world().setTimeScale(1.0f);
    ZorEvents::LoadLevelMenu(world());
}

void LevelPanelActions::WatchReplay() {
    engine::Replays* replays = world().services().replays;
    if (replays == nullptr || !replays->canWatchLastRun()) {
        spdlog::warn("watch replay: no run of this level to watch");
        return;
    }
    replays->watchLastRun();
}

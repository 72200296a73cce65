/*
 * Opens the main-menu scene on one of three pages by storing the page in a shared flag and then
 * asking the scene manager for the load.
 */
#include "core/ZorEvents.h"

#include <spdlog/spdlog.h>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {
constexpr int kMainMenuBuildIndex = 1;
}

void ZorEvents::LoadPlayMenu(engine::World& world) {
    openMainMenu(world, MainMenuMode::NormalMode);
}

void ZorEvents::LoadLevelMenu(engine::World& world) {
    openMainMenu(world, MainMenuMode::LevelMode);
}

void ZorEvents::LoadCarMenu(engine::World& world) {
    openMainMenu(world, MainMenuMode::CarSelectionMode);
}

void ZorEvents::openMainMenu(engine::World& world, MainMenuMode mode) {
    mainMenuMode = mode;
    engine::SceneManager* scenes = world.services().scenes;
    // The mode is already stored here, so it stays changed even when nothing is loaded.
    if (scenes == nullptr) {
        spdlog::error("main menu not opened: this world has no scene manager");
        return;
    }
    scenes->load(kMainMenuBuildIndex);
}

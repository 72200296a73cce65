#include "menus/levelToLoading.h"

#include <spdlog/spdlog.h>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/ZorEvents.h"

void levelToLoading::OnClick(const std::string& name) {
    spdlog::info("{}", name);
    // Kept as shown: the loading screen uses it as the scene name, so its case counts.
    SavedProgress::writeString(world(), SavedKeys::LevelToLoad, name);
    if (loadingMenu) loadingMenu->setActive(true);
    object().setActive(false);
    ZorEvents::PlaySingleShotClip.raise("Click");
}

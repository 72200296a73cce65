/*
 * Locks or opens a level's menu entry from stored progress. onEnable first switches every button
 * off, then reads the progress and switches them on again only if unlocked agrees, so an early
 * return leaves the entry locked.
 */
#include "level/LevelUnlocker.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The menus' button behaviour, reached by its registered name: the menus are built
// on top of this folder.
constexpr std::string_view kMenuButtonType = "ZorButton";

}  // namespace

void LevelUnlocker::onEnable() {
    // The stored key is in lower case, so "Level3" is read as "level3". The lambda takes unsigned
    // char because std::tolower is undefined for negative values.
    std::transform(levelName.begin(), levelName.end(), levelName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    setMenuButtonsEnabled(false);
    thisButton = object().component<engine::Button>();
    if (engine::Button* button = thisButton.get()) button->setEnabled(false);

    const engine::SettingsStore* store = world().services().store;
    // Without a settings store, or with no entry for the level, progress counts as 0 and the level
    // stays locked.
    const int32_t progress = store != nullptr ? store->getInt(levelName, 0) : 0;
    if (!unlocked(progress)) return;

    if (engine::Button* button = thisButton.get()) button->setEnabled(true);
    if (engine::Image* padlock = buttonLock.get()) {
        if (currentLayout == levelType::Buttonlayout) {
            padlock->object().setActive(false);
        } else if (currentLayout == levelType::slideLayout) {
            padlock->setSubstituteSprite(PlayButtonImage);
        }
    }
    setMenuButtonsEnabled(true);
}

bool LevelUnlocker::unlocked(int32_t progress) const {
    // The grid style opens on exactly one star's worth of progress, as it always has.
    if (currentLayout == levelType::Buttonlayout) return progress == 1;
    if (currentLayout == levelType::slideLayout) return progress >= 1;
    return false;
}

void LevelUnlocker::setMenuButtonsEnabled(bool enabled) {
    for (const auto& part : object().components()) {
        engine::Behaviour* behaviour = part->asBehaviour();
        // A component may have no registered type, so that is tested before its name is read.
        if (behaviour != nullptr && part->type() != nullptr &&
            part->type()->name == kMenuButtonType)
            behaviour->setEnabled(enabled);
    }
}

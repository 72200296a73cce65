/*
 * Binds the names used in scene files to the menus' C++ members. The small behaviours are
 * registered here, and the larger groups are handed the same registry through their own functions.
 */
#include "menus/MenuTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "menus/BackKey.h"
#include "menus/ButtonTypes.h"
#include "menus/CarOnShow.h"
#include "menus/LevelMenuTypes.h"
#include "menus/SceneMusic.h"
#include "menus/SettingsTypes.h"
#include "menus/ShopTypes.h"

// The quoted strings are the contract with the scene files: a member can be renamed freely in C++,
// but its string has to keep matching the scenes.
void registerMenuTypes(engine::TypeRegistry& registry) {
    engine::registerType<BackKey>(registry, "BackKey")
        .field("backButtons", &BackKey::backButtons)
        .field("quitsAtTop", &BackKey::quitsAtTop)
        .method("Back", &BackKey::Back);
    engine::registerType<SceneMusic>(registry, "SceneMusic").field("music", &SceneMusic::music);
    engine::registerType<CarOnShow>(registry, "CarOnShow")
        .field("cars", &CarOnShow::cars)
        .field("names", &CarOnShow::names)
        .field("label", &CarOnShow::label)
        .field("showroom", &CarOnShow::showroom)
        .field("stand", &CarOnShow::stand);
    registerSettingsTypes(registry);
    registerLevelMenuTypes(registry);
    registerButtonTypes(registry);
    registerShopTypes(registry);
}

#include "menus/MenuTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "menus/BackKey.h"
#include "menus/ButtonTypes.h"
#include "menus/CarNames.h"
#include "menus/LevelMenuTypes.h"
#include "menus/SceneMusic.h"
#include "menus/SettingsTypes.h"
#include "menus/ShopTypes.h"
#include "menus/StartScreen.h"

void registerMenuTypes(engine::TypeRegistry& registry) {
    engine::registerType<StartScreen>(registry, "StartScreen")
        .field("nextScene", &StartScreen::nextScene)
        .field("waitSeconds", &StartScreen::waitSeconds)
        .field("anyInputContinues", &StartScreen::anyInputContinues)
        .field("music", &StartScreen::music)
        .method("Continue", &StartScreen::Continue)
        .method("LoadLevel", &StartScreen::LoadLevel);
    engine::registerType<BackKey>(registry, "BackKey")
        .field("backButtons", &BackKey::backButtons)
        .field("quitsAtTop", &BackKey::quitsAtTop)
        .method("Back", &BackKey::Back);
    engine::registerType<SceneMusic>(registry, "SceneMusic").field("music", &SceneMusic::music);
    engine::registerType<CarNames>(registry, "CarNames")
        .field("names", &CarNames::names)
        .field("label", &CarNames::label);
    registerSettingsTypes(registry);
    registerLevelMenuTypes(registry);
    registerButtonTypes(registry);
    registerShopTypes(registry);
}

#include "menus/MenuTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "menus/BackKey.h"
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
    registerShopTypes(registry);
}

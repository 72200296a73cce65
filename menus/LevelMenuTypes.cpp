/*
 * Enters the splash, panel, level page, loading and daily bonus types in the type registry under
 * the names scene files use. What is listed is what can be set or called by name; references and
 * state that the code finds or fills while running stay out of the lists.
 */
#include "menus/LevelMenuTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "menus/AutoUnlock.h"
#include "menus/LevelPage.h"
#include "menus/Load.h"
#include "menus/Loading.h"
#include "menus/MainMenuManager.h"
#include "menus/SpalshScreen.h"
#include "menus/dailyBonus.h"
#include "menus/levelToLoading.h"

void registerLevelMenuTypes(engine::TypeRegistry& registry) {
    engine::registerType<SpalshScreen>(registry, "SpalshScreen")
        .method("loadMenuLevel", &SpalshScreen::loadMenuLevel);
    engine::registerType<Load>(registry, "Load")
        .method("CarSelection", &Load::CarSelection)
        .method("LevelSelection", &Load::LevelSelection);
    engine::registerType<MainMenuManager>(registry, "MainMenuManager")
        .field("playMenu", &MainMenuManager::playMenu)
        .field("carSelection", &MainMenuManager::carSelection)
        .field("LevelSelection", &MainMenuManager::LevelSelection)
        .field("backButton", &MainMenuManager::backButton)
        .method("ShowAds", &MainMenuManager::ShowAds);
    // levelToloading is left out because onFirstFrame looks it up on the page's own object. The
    // page steps are left out too: they are private and bound to the arrows in code.
    engine::registerType<LevelPage>(registry, "LevelPage")
        .field("LevelName", &LevelPage::LevelName)
        .field("Pages", &LevelPage::Pages)
        .field("pre", &LevelPage::pre)
        .field("next", &LevelPage::next)
        .field("LevelBtns", &LevelPage::LevelBtns)
        .field("levelSpr", &LevelPage::levelSpr)
        .field("currentPage", &LevelPage::currentPage)
        .method("InitLevel", &LevelPage::InitLevel)
        .method("updateBtn", &LevelPage::updateBtn);
    engine::registerType<levelToLoading>(registry, "levelToLoading")
        .field("loadingMenu", &levelToLoading::loadingMenu)
        .field("prefStringToSave", &levelToLoading::prefStringToSave)
        .method("OnClick", &levelToLoading::OnClick);
    // These numbers repeat the values of loadingType in Loading.h and have to change together with
    // them.
    engine::registerEnum<loadingType>(
        registry, {{"NextLevel", 0}, {"LoadFromStringValue", 1}, {"LoadFromPlayerPrefence", 2}});
    // The async handle is run state that loadLevel fills, so it is not offered as a setting.
    engine::registerType<Loading>(registry, "Loading")
        .field("progressBarFillImage", &Loading::progressBarFillImage)
        .field("value", &Loading::value)
        .field("currentType", &Loading::currentType)
        .field("loadinTextCount", &Loading::loadinTextCount)
        .field("errorText", &Loading::errorText);
    // The stars and coins are compile-time constants, so there is nothing to set from a scene.
    engine::registerType<AutoUnlock>(registry, "AutoUnlock");
    engine::registerType<dailyBonus>(registry, "dailyBonus")
        .field("mainMenu", &dailyBonus::mainMenu)
        .field("dailerewardmenu", &dailyBonus::dailerewardmenu)
        .field("dayLocks", &dailyBonus::dayLocks)
        .method("OnbuttonClick", &dailyBonus::OnbuttonClick)
        .method("CheckPlayerDaysPlayed", &dailyBonus::CheckPlayerDaysPlayed)
        .method("giveMoney", &dailyBonus::giveMoney)
        .method("gotToMainMenu", &dailyBonus::gotToMainMenu);
}

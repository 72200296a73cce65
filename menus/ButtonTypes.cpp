/*
 * Fills the type registry with the menu's button and navigation types, so that scene files can
 * refer to them by text. Two enums are entered first, with a number for each name, then the
 * behaviours with the fields and methods that are open by name. Each field is bound through a
 * member pointer, so its text and its C++ name are separate: renaming a member can leave the text
 * alone, while changing the text changes what a scene file has to say.
 */
#include "menus/ButtonTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "engine/ui/Selectable.h"
#include "menus/BackButton.h"
#include "menus/BackButtonHandler.h"
#include "menus/EventSystemChecker.h"
#include "menus/OnpointerDown.h"
#include "menus/RestartLevel.h"
#include "menus/UiScript.h"
#include "menus/ZorButton.h"
#include "menus/showRectPosition.h"

void registerButtonTypes(engine::TypeRegistry& registry) {
    // The numbers in both enum tables are written out rather than taken from the enumerators, so
    // they have to be kept equal to the enum's values by hand.
    engine::registerEnum<ActionAt>(registry, {{"OnUp", 0}, {"OnDown", 1}});
    // The numbers run from 0 to 20 without a gap, so a further action would take 21.
    // Near-identical names are separate entries: LoadLevel is 10 and LoadedLevel is 11.
    engine::registerEnum<ButtonType>(registry, {
                                                   {"EventGenerator", 0},
                                                   {"TargetActiveDeactiveParent", 1},
                                                   {"TargetActiveOnly", 2},
                                                   {"ScriptActive", 3},
                                                   {"ScriptDisable", 4},
                                                   {"SetPlayerPrefence", 5},
                                                   {"SetPlayerPrefenceInt", 6},
                                                   {"OpenUrl", 7},
                                                   {"ApplicationQuit", 8},
                                                   {"LoadNextLevel", 9},
                                                   {"LoadLevel", 10},
                                                   {"LoadedLevel", 11},
                                                   {"GamePaused", 12},
                                                   {"Gameresumed", 13},
                                                   {"FbLike", 14},
                                                   {"StopMusic", 15},
                                                   {"StartMusic", 16},
                                                   {"PramoteGame", 17},
                                                   {"OpenReview", 18},
                                                   {"ZorActionScriptCall", 19},
                                                   {"ZorTweenScriptCall", 20},
                                               });

    // Naming engine::Selectable as the base tells the registry about the inheritance, which the
    // type's own name does not carry. The methods listed at the end can be called by name, beside
    // the fields that hold the button's settings.
    engine::registerType<ZorButton>(registry, "ZorButton")
        .base<engine::Selectable>(registry)
        .field("SelectedButtonType", &ZorButton::SelectedButtonType)
        .field("ObjectToActivate", &ZorButton::ObjectToActivate)
        .field("ObjectToDeActivate", &ZorButton::ObjectToDeActivate)
        .field("behaviour", &ZorButton::behaviour)
        .field("stringValue", &ZorButton::stringValue)
        .field("levelToLoad", &ZorButton::levelToLoad)
        .field("zorActionScriptIDName", &ZorButton::zorActionScriptIDName)
        .field("canPlayClickSound", &ZorButton::canPlayClickSound)
        .field("delay", &ZorButton::delay)
        .field("selectedAction", &ZorButton::selectedAction)
        .method("ExecuteButtonAction", &ZorButton::ExecuteButtonAction)
        .method("OpenUrl", &ZorButton::OpenUrl)
        .method("FbLike", &ZorButton::FbLike)
        .method("GameLink", &ZorButton::GameLink);

    // OnButtonClick is not listed because onEnable subscribes it to the button event in code, and
    // it needs a Sender. OnBackButtonPress takes no argument and is open by name.
    engine::registerType<BackButton>(registry, "BackButton")
        .field("MainMenu", &BackButton::MainMenu)
        .field("CreditMenu", &BackButton::CreditMenu)
        .field("PlayerSelection", &BackButton::PlayerSelection)
        .field("InAppMenu", &BackButton::InAppMenu)
        .field("InSufficientCoin", &BackButton::InSufficientCoin)
        .field("LevelType", &BackButton::LevelType)
        .field("LevelPort", &BackButton::LevelPort)
        .field("LevelDesert", &BackButton::LevelDesert)
        .field("FreeCoins", &BackButton::FreeCoins)
        .field("Back", &BackButton::Back)
        .field("backButtoName", &BackButton::backButtoName)
        .method("OnBackButtonPress", &BackButton::OnBackButtonPress);

    // From here on the types have no field or method of their own to offer; OnpointerDown adds
    // only its base.
    engine::registerType<UiScript>(registry, "UiScript");
    engine::registerType<OnpointerDown>(registry, "OnpointerDown")
        .base<engine::Selectable>(registry);
    engine::registerType<EventSystemChecker>(registry, "EventSystemChecker");
    engine::registerType<BackButtonHandler>(registry, "BackButtonHandler");
    engine::registerType<RestartLevel>(registry, "RestartLevel");
    engine::registerType<showRectPosition>(registry, "showRectPosition");
}

#pragma once
// The main menu's on-screen back button: a press on any button whose name holds
// `backButtoName` steps back one page. From a world's level page it goes to the
// world choice and on to the car showroom in the same press; from the showroom,
// the shop, the credits or the free coins it goes to the main menu. On its first
// frame it opens the page the menu was asked for.

#include <string>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

class BackButton : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;

    void OnBackButtonPress();
    void OnButtonClick(const Sender& sender);

    engine::Ref<engine::SceneObject> MainMenu;
    engine::Ref<engine::SceneObject> CreditMenu;
    engine::Ref<engine::SceneObject> PlayerSelection;
    engine::Ref<engine::SceneObject> InAppMenu;
    engine::Ref<engine::SceneObject> InSufficientCoin;
    engine::Ref<engine::SceneObject> LevelType;
    engine::Ref<engine::SceneObject> LevelPort;
    engine::Ref<engine::SceneObject> LevelDesert;
    engine::Ref<engine::SceneObject> FreeCoins;
    engine::Ref<engine::SceneObject> Back;
    std::string backButtoName = "Back";
};

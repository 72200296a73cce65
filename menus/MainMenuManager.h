#pragma once
// Opens the menu scene on the panel the bus's menu mode asks for: the play menu,
// the car selection or the level selection (the last two with the back button).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class MainMenuManager : public engine::Behaviour {
public:
    void onFirstFrame() override;

    // Asks the publisher for the second interstitial.
    void ShowAds();

    engine::Ref<engine::SceneObject> playMenu;
    engine::Ref<engine::SceneObject> carSelection;
    engine::Ref<engine::SceneObject> LevelSelection;
    engine::Ref<engine::SceneObject> backButton;
};

#pragma once
// The splash: keeps the screen from sleeping for the whole game and opens the main menu
// after three seconds, or at once while the player holds a finger (or the mouse
// button) on the screen.

#include "engine/core/Behaviour.h"

class SpalshScreen : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void onFrame() override;

    // Opens the main menu on its play page.
    void loadMenuLevel();

    static constexpr float kSplashSeconds = 3.0f;  // scaled time
};

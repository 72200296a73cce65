#pragma once
// The start of the game until the menus are built: the splash waits a few seconds
// (or a touch or key) and opens the next scene; the start menu's level buttons open
// a level by name. Both through the scene manager, at the start of the next frame.

#include <string>

#include "engine/core/Behaviour.h"

class StartScreen : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void onFrame() override;

    // Opens `nextScene` now (a button's bound call).
    void Continue();
    // Opens the named scene (a level button's bound call).
    void LoadLevel(const std::string& sceneName);

    std::string nextScene;     // empty: the scene at build position 1
    float waitSeconds = 0.0f;  // real seconds before moving on by itself; 0: never
    bool anyInputContinues = false;

private:
    double shownAt = 0.0;
    bool leaving = false;
};

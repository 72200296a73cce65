#pragma once
// The start of the game until the menus are built: the splash waits a few seconds
// (or a touch or key) and opens the next scene; the start menu's level buttons open
// a level by name. Both through the scene manager. The menu plays its music, and a
// level button clicks: the scene waits for the click to be heard before it goes.

#include <string>

#include "engine/core/Behaviour.h"

class StartScreen : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void onFrame() override;

    // Opens `nextScene` now (a button's bound call).
    void Continue();
    // Clicks, then opens the named scene (a level button's bound call).
    void LoadLevel(const std::string& sceneName);

    // Real seconds a level button waits after its click before opening the level.
    static constexpr double kClickSeconds = 0.06;

    std::string nextScene;     // empty: the scene at build position 1
    std::string music;         // looping sound started on the first frame; empty: none
    float waitSeconds = 0.0f;  // real seconds before moving on by itself; 0: never
    bool anyInputContinues = false;

private:
    // Opens `sceneName` (empty: build position 1) `after` real seconds from now.
    void open(const std::string& sceneName, double after);
    void leave();

    double shownAt = 0.0;
    bool leaving = false;
    std::string leavingTo;
    double leaveAt = -1.0;  // real time the pending scene opens; < 0: none
};

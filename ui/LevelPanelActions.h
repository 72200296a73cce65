#pragma once
// What the buttons of the in-level panels do besides calling the HUD: stop and
// restart the game clock for the pause panel, and leave the level from the fail
// and level-complete panels (next level, replay, back to the level menu), and watch
// the run just finished again from the level-complete panel. Bound to
// the buttons by name in the in-level interface.

#include "engine/core/Behaviour.h"

class LevelPanelActions : public engine::Behaviour {
public:
    // Time scale 0: every delay, tween and physics step of the level stands still.
    void PauseGame();
    // Time scale 1.
    void ResumeGame();
    // The scene after this one in the build list; the level menu after the last.
    void NextLevel();
    // This level again from its start.
    void Replay();
    // The menu scene (build position 1) on its level selection.
    void BackToMenu();
    // The run just finished played back in place, as it was recorded; nothing of the
    // playback is kept, and it ends on this scorecard again.
    void WatchReplay();
};

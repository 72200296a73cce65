#pragma once
// The game's one generic button: a press on its interface element runs one of the
// configured actions, and every press and release is announced game-wide with the
// pressed element's name, so menus with more to do than a fixed action can react
// to button names.

#include <cstdint>

#include "core/GameEvent.h"

// When a button acts: on release or on press.
enum class ActionAt : int32_t { OnUp = 0, OnDown = 1 };

// What a button does when it acts.
enum class ButtonType : int32_t {
    EventGenerator = 0,
    TargetActiveDeactiveParent = 1,
    TargetActiveOnly = 2,
    ScriptActive = 3,
    ScriptDisable = 4,
    SetPlayerPrefence = 5,
    SetPlayerPrefenceInt = 6,
    OpenUrl = 7,
    ApplicationQuit = 8,
    LoadNextLevel = 9,
    LoadLevel = 10,
    LoadedLevel = 11,
    GamePaused = 12,
    Gameresumed = 13,
    FbLike = 14,
    StopMusic = 15,
    StartMusic = 16,
    PramoteGame = 17,
    OpenReview = 18,
    ZorActionScriptCall = 19,
    ZorTweenScriptCall = 20,
};

class ZorButton {
public:
    // Every press and every release (a drag of at most 0.3 screen from the press)
    // of any button, with the pressed element's object name as the sender.
    static inline constinit GameEvent buttonDown;
    static inline constinit GameEvent buttonUp;
};

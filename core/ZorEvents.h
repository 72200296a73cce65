#pragma once
// The game's event bus: process-wide events through which behaviours talk without
// holding references to each other, and the few flags they share. Listeners
// subscribe on enable and unsubscribe on disable, so no handler outlives its scene;
// the flags keep their values across scene loads for the whole process.
// Main thread only.

#include <string>

#include "core/GameEvent.h"
#include "core/MainMenuMode.h"

namespace engine {
class World;
}

class ZorEvents {
public:
    // Members in the game's order; events and flags interleave.
    static inline constinit bool EffectsEnabled = true;  // blur and costly effects on
    static inline constinit GameEvent OnGameStart;
    static inline constinit GameEvent OnGameEnd;
    static inline constinit GameEvent OnGamePause;
    static inline constinit GameEvent OnGameResume;
    static inline constinit GameEvent OnGameExit;
    static inline constinit GameEvent ZorActionCall;  // script name
    static inline constinit GameEvent ZorTweenCall;   // tween script name
    static inline constinit MainMenuMode mainMenuMode = MainMenuMode::NormalMode;
    static inline constinit GameEvent OnPlayerRespawn;
    static inline constinit GameEvent OnPlayerDead;
    static inline constinit GameEvent OnPlayerHealthPickup;
    static inline constinit GameEvent OnPlayerCoinPickup;
    static inline constinit GameEvent OnPlayerShieldPickup;
    static inline constinit GameEvent OnPlayerMagnetPickup;
    static inline constinit GameEvent OnPlayerTimerPickup;
    static inline constinit GameEvent OnPlayerMultiplerPickup;
    static inline constinit GameEvent OnCheckPointReset;
    static inline constinit GameEvent OnSwipeUp;
    static inline constinit GameEvent OnSwipeDown;
    static inline constinit GameEvent OnSwipeRight;
    static inline constinit GameEvent OnSwipeLeft;
    static inline constinit GameEvent AddScore;     // score increment, int
    static inline constinit GameEvent AddCoins;     // coin increment, int
    static inline constinit GameEvent AddDistance;  // distance increment, int
    static inline constinit GameEvent AddMutiplier;
    static inline constinit GameEvent DecreaseHealth;
    static inline constinit GameEvent UpdateNitrous;  // gauge fill 0..1, float
    static inline constinit GameEvent playSound;
    static inline constinit GameEvent MuteSound;
    static inline constinit GameEvent PlaySingleShotClip;  // sound name
    static inline constinit GameEvent PlayLoopSound;       // sound name
    static inline constinit GameEvent StopLoopSound;       // sound name
    static inline constinit bool CarOnMetal = false;
    static inline constinit bool IdleCar = false;
    static inline constinit GameEvent ShakeCameraSmall;
    static inline constinit GameEvent ShakeCameraBig;
    static inline constinit bool hasNitrous = false;
    static inline constinit GameEvent OpenReview;
    static inline constinit GameEvent OpenMoreGames;
    static inline constinit GameEvent StartADs;
    static inline constinit GameEvent showAdd;  // nothing, or the raising object's name
    static inline constinit GameEvent showVideo;
    static inline constinit GameEvent CheckIfVideoAvailable;
    static inline constinit bool StuntCompleted = false;
    // Empty until the HUD sets it. Not constinit: clang 14 cannot constant-initialise
    // libstdc++ 12's string, and the fuzz build uses clang.
    static inline std::string currentGameLevel;

    // Open the main-menu scene (build position 1) at the start of the next frame, on
    // the play page, the level selection or the car selection. The mode is set first,
    // so the menu reads it on its first frame.
    static void LoadPlayMenu(engine::World& world);
    static void LoadLevelMenu(engine::World& world);
    static void LoadCarMenu(engine::World& world);

private:
    static void openMainMenu(engine::World& world, MainMenuMode mode);
};

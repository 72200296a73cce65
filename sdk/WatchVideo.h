#pragma once
// The revive offer shown after a crash: a bar fills over time while a number
// counts down from fromValue to 0; a full bar swaps the offer for the game-end
// panel. Its video button only announces the wish on the bus: no revive follows.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class WatchVideo : public engine::Behaviour {
public:
    void onEnable() override;
    void onFrame() override;

    // The video button: a click sound and the wish for a video on the bus.
    void ShowVideo();
    // Back to the run: the HUD comes back and the bus hears of the respawn.
    void PlayerRestart();

    // The number the label shows at bar fill `fill` (0..1): fromValue down to 0,
    // halves to the even neighbour.
    float countdownAt(float fill) const;

    engine::Ref<engine::Image> fillmage;
    engine::Ref<engine::Text> CounterText;
    engine::Ref<engine::SceneObject> gameEnd;
    engine::Ref<engine::SceneObject> WatchVideoMenu;
    engine::Ref<engine::SceneObject> HUD;
    float timeCounter = 0.0f;  // bar fill per second of game time
    float fromValue = 25.0f;
    float counter = 0.0f;
};

#pragma once
// The three, two, one, go count-down that opens some levels. The count-down's
// animation calls CounterChange once per step; after the third step the game
// starts 1.5 seconds later (scaled time, held while paused).

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CountDown : public engine::Behaviour {
public:
    void onEnable() override;

    // One step of the count-down; the fourth and later calls do nothing.
    void CounterChange();
    // Ends the count-down: hides it, raises the game start and shows the HUD.
    void StartUp();
    // Scheduled 0.1 seconds after the last step; the "go" image needs nothing then.
    void lateShowImage();

    engine::Ref<engine::SceneObject> three;
    engine::Ref<engine::SceneObject> two;
    engine::Ref<engine::SceneObject> one;
    engine::Ref<engine::SceneObject> go;
    engine::Ref<engine::SceneObject> Hud;
    engine::Ref<engine::SceneObject> CountDownparent;
    int32_t Count = 0;  // steps taken so far
};

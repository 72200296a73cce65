#pragma once
// The three, two, one, go count-down that opens some levels. It waits, its
// animation stopped, until the follow camera has taken over from the fly-over and
// calls begin(); the animation then calls CounterChange once per step. "Go" is the
// moment the game starts, and the "go" image goes away 1.5 seconds later (scaled
// time, held while paused).

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CountDown : public engine::Behaviour {
public:
    void onEnable() override;
    // A level without a follow camera has no hand-over to wait for.
    void onFirstFrame() override;

    // Starts counting: plays the count-down's animation from its first step.
    void begin();

    // One step of the count-down; the fourth and later calls do nothing.
    void CounterChange();
    // Ends the count-down: hides it and shows the HUD.
    void StartUp();
    // Scheduled 0.1 seconds after the last step; the "go" image needs nothing then.
    void lateShowImage();
    // Whether "go" has been given: until then the player's car stands.
    bool hasSaidGo() const { return Count > 2; }

    engine::Ref<engine::SceneObject> three;
    engine::Ref<engine::SceneObject> two;
    engine::Ref<engine::SceneObject> one;
    engine::Ref<engine::SceneObject> go;
    engine::Ref<engine::SceneObject> Hud;
    engine::Ref<engine::SceneObject> CountDownparent;
    int32_t Count = 0;  // steps taken so far
};

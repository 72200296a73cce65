#pragma once
// Actions tied to the states of an animation: on entering (or leaving) the states it
// listens to, hand the camera over from the fly-over to the follow camera, or play,
// start or stop a sound by name.

#include <cstdint>
#include <string>

#include "engine/anim/StateBehaviour.h"

// When a ZorAnimState acts.
enum class ExecuteAt : int32_t { Event = 0, EnterState = 1, ExitState = 2 };

// What a ZorAnimState does.
enum class selectedAction : int32_t {  // NOLINT: the game's own name
    None = 0,
    OnCameraScript = 1,  // hand over from the fly-over to the follow camera (on enter)
    PlaySingleShotSound = 2,
    PlayloopSound = 3,
    StopLoopSound = 4,
};

class ZorAnimState : public engine::StateBehaviour {
public:
    void onStateEnter(engine::Animator& animator, const engine::AnimatorState& state) override;
    void onStateExit(engine::Animator& animator, const engine::AnimatorState& state) override;

    ExecuteAt Occurance = ExecuteAt::Event;
    selectedAction action = selectedAction::None;
    std::string soundName;  // a sound of the sound player

private:
    void handOverToFollowCamera();
    void playSound();
};

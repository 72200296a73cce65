#pragma once
// A behaviour that hears an Animator's state changes. Put it on the animator's own
// object and list in "states" the states it cares about (empty: every state); the
// animator calls onStateEnter when one of them becomes current and onStateExit when
// it is left. On a transition the new state is entered before the old one is left,
// so an exit callback already sees the new current state.
//
// Game code derives from it and registers with .base<engine::StateBehaviour>(registry),
// so that the "states" field comes along:
//   {"type": "ZorAnimState", "states": ["FlyEnd"], "Occurance": "EnterState", ...}

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Animator;
struct AnimatorState;

class StateBehaviour : public Behaviour {
public:
    virtual void onStateEnter(Animator& /*animator*/, const AnimatorState& /*state*/) {}
    virtual void onStateExit(Animator& /*animator*/, const AnimatorState& /*state*/) {}

    bool listensTo(std::string_view stateName) const;
    // Reports state names that the animator's controller on this object does not have.
    void validate(std::vector<std::string>& problems) const override;

    std::vector<std::string> states;  // names of the states heard; empty: all
};

}  // namespace engine

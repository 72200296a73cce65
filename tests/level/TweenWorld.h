#pragma once
// A headless world for the tweens and movers: their types and the interface and
// renderer parts they drive, objects built in the test with their fields set before
// their hooks run (as a scene load does), and a listener for script calls.

#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "support/GameWorld.h"

namespace level_testing {

// Notes every name raised on ZorActionCall while enabled.
class ScriptCallRecorder : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void ScriptCalled(const Sender& sender);
    void Completed();  // target of bound call lists

    std::vector<std::string> calls;
    int completions = 0;
};

class TweenWorld : public testing_support::GameWorld {
protected:
    TweenWorld();

    // Makes an object at `position` with a component of type T, lets `setUp` fill its
    // fields, then runs the object's creation and enable hooks.
    template <class T, class SetUp>
    T& make(const engine::Vec3& position, SetUp&& setUp) {
        world.holdHooks();
        engine::SceneObject* made = world.createObject("Mover");
        made->transform().setWorldPosition(position);
        T* part = made->addComponent<T>();
        setUp(*made, *part);
        world.releaseHooks({made});
        return *part;
    }

    engine::Vec3 at(const engine::Behaviour& part) const {
        return part.object().transform().worldPosition();
    }

    ScriptCallRecorder* recorder = nullptr;
};

}  // namespace level_testing

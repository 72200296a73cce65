#pragma once
// The base of the headless test worlds: a type registry and a world on it, frames
// of fixed length, and objects found by path. Each area's fixture adds the systems
// and types its tests need; a fixture that plays the real game registers every type
// through the program's own list (app/Registration.h), so a type added to the game
// is known to the tests too.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace testing_support {

// A frame of the program's headless runs: 1/30 s of real time.
inline constexpr float kFrame = 1.0f / 30.0f;

class GameWorld : public ::testing::Test {
protected:
    // Runs `count` frames of `delta` seconds each.
    void frames(int count, float delta = kFrame);
    // Runs `count` frames of one physics step each.
    void steps(int count) { frames(count, engine::Time::kFixedDelta); }
    // Frames until `done` holds, at most `limit`; false when it never did.
    template <class Condition>
    bool framesUntil(Condition done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // The object at `path` ("Level/Ramp"); throws when there is none.
    engine::SceneObject& object(const std::string& path);

    engine::TypeRegistry registry;
    engine::World world{registry};
};

}  // namespace testing_support

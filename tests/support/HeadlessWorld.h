#pragma once
// A type registry, a world on it, frames of fixed length, and objects found by
// path: what every headless test world starts from. It needs only the engine's core,
// so the engine's own tests build on it as the game's do.

#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace testing_support {

// A frame of the program's headless runs: 1/30 s of real time.
inline constexpr float kFrame = 1.0f / 30.0f;

class HeadlessWorld {
public:
    HeadlessWorld() = default;
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    // Runs `count` frames of `delta` seconds each.
    void frames(int count, float delta = kFrame);
    // Runs `count` frames of one physics step each.
    void steps(int count) { frames(count, engine::Time::kFixedDelta); }
    // Runs whole frames of `delta` until `seconds` of real time have passed.
    void runFor(double seconds, float delta = kFrame);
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

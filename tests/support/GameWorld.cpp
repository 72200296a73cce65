/*
 * Steps a test's world by a fixed time per frame and finds objects by path, throwing on an unknown
 * path so that callers never handle null.
 */
#include "support/GameWorld.h"

#include <stdexcept>

namespace testing_support {

void GameWorld::frames(int count, float delta) {
    for (int i = 0; i < count; ++i) world.runFrame(delta);
}

engine::SceneObject& GameWorld::object(const std::string& path) {
    engine::SceneObject* found = world.findByPath(path);
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return *found;
}

}  // namespace testing_support

#include "support/HeadlessWorld.h"

#include <stdexcept>

namespace testing_support {

void HeadlessWorld::frames(int count, float delta) {
    for (int i = 0; i < count; ++i) world.runFrame(delta);
}

void HeadlessWorld::runFor(double seconds, float delta) {
    // Short of the end by a hair, so that float steps adding up to `seconds` stop there.
    const double end = world.time().unscaledTime + seconds - 1e-6;
    while (world.time().unscaledTime < end) world.runFrame(delta);
}

engine::SceneObject& HeadlessWorld::object(const std::string& path) {
    engine::SceneObject* found = world.findByPath(path);
    if (found == nullptr) throw std::runtime_error("no object " + path);
    return *found;
}

}  // namespace testing_support

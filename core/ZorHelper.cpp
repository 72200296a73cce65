/*
 * Runs a callback after a wait, and picks a random point in a scaled box one axis at a time.
 */
#include "core/ZorHelper.h"

#include "engine/core/Transform.h"

engine::Routine ZorHelper::waitThenCallback(float time, std::function<void()> callback) {
    co_await engine::WaitSeconds{time};
    if (callback) callback();
}

engine::Vec3 ZorHelper::GetRandomPointInBox(const engine::Transform& boxObject,
                                            const engine::Vec3& center, const engine::Vec3& size,
                                            engine::Random& random) {
    // On one axis, position 10, scale 2, center 1 and size 4 give middle 12 and extent 8, so 8 to
    // 16.
    const engine::Vec3 scale = boxObject.localScale();
    const engine::Vec3 middle = boxObject.localPosition() + scale * center;
    const engine::Vec3 extent = scale * size;
    engine::Vec3 point;
    for (int axis = 0; axis < 3; ++axis) {
        point[axis] =
            random.range(middle[axis] - extent[axis] / 2.0f, middle[axis] + extent[axis] / 2.0f);
    }
    return point;
}

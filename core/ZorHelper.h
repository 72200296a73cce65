#pragma once
// Shared helpers: a wait followed by a callback as a routine a behaviour runs, and
// shuffles and random picks over collections of scene objects. Randomness always
// comes from the generator passed in, the world's one seedable generator
// (world().random()), so a run repeats exactly.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

class ZorHelper {
public:
    // A routine that waits `time` seconds of scaled game time (standing still while
    // paused), then calls `callback` once. Start it on the behaviour it belongs to:
    // deactivating or destroying that object first drops it, and the callback never runs.
    static engine::Routine waitThenCallback(float time, std::function<void()> callback);

    // Shuffles `items` in place into a uniformly random order (Fisher-Yates).
    template <class Items>
    static void randomizeArray(Items& items, engine::Random& random) {
        const int count = static_cast<int>(std::size(items));
        for (int i = 0; i + 1 < count; ++i) swapWithLater(items, i, count, random);
    }
    // As randomizeArray; the last item also draws (with itself), as the list
    // shuffle always has, so the generator's sequence stays the same.
    template <class Items>
    static void randomizeList(Items& items, engine::Random& random) {
        const int count = static_cast<int>(std::size(items));
        for (int i = 0; i < count; ++i) swapWithLater(items, i, count, random);
    }

    // A uniformly random index into `items`, 0 to size - 1; -1 when `items` is empty,
    // so an empty collection can never hand out an index.
    template <class Items>
    static int32_t GetRandomNumberFromArray(const Items& items, engine::Random& random) {
        const auto count = static_cast<int32_t>(std::size(items));
        return count > 0 ? random.range(0, count) : -1;
    }

    // A uniformly random point of a box volume, in the space of its object's parent
    // (metres). `center` and `size` are the box's, in its object's own space.
    static engine::Vec3 GetRandomPointInBox(const engine::Transform& boxObject,
                                            const engine::Vec3& center, const engine::Vec3& size,
                                            engine::Random& random);

private:
    template <class Items>
    static void swapWithLater(Items& items, int i, int count, engine::Random& random) {
        const int j = random.range(i, count);
        using std::swap;
        swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
};

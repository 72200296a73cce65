// Shared helpers: the wait-then-callback routine, shuffles and random picks, Remap.

#include <algorithm>
#include <array>
#include <map>

#include "GameCoreWorld.h"
#include "core/ExtensionMethods.h"
#include "core/ZorHelper.h"

using core_testing::GameCoreWorld;

namespace {

// A routine is started on a behaviour, so the wait needs one to run on; this one does nothing
// itself.
class RoutineOwner : public engine::Behaviour {};

class Helpers : public GameCoreWorld {
protected:
    // Starts a two-second wait on a fresh object; `called` turns true on the callback.
    engine::SceneObject& startWait(bool& called) {
        // The callback keeps a reference to the caller's flag, so the flag must live for as long
        // as frames are run on this world.
        engine::SceneObject* owner = world.createObject("Owner");
        owner->addComponent<RoutineOwner>()->startRoutine(
            ZorHelper::waitThenCallback(2.0f, [&called] { called = true; }));
        return *owner;
    }
};

TEST_F(Helpers, WaitThenCallbackCountsOnlyUnpausedGameTime) {
    bool called = false;
    startWait(called);
    frames(30);  // 1 s
    world.setTimeScale(0.0f);
    frames(90);
    EXPECT_FALSE(called);
    world.setTimeScale(1.0f);
    // Makes 58 unpaused frames in all, just under two seconds; the three below bring it to 61, or
    // 2.03 seconds. The 90 paused frames count for nothing.
    frames(28);  // 1.93 s of game time
    EXPECT_FALSE(called);
    frames(3);
    EXPECT_TRUE(called);
}

TEST_F(Helpers, WaitThenCallbackIsDroppedWhenItsObjectIsSwitchedOff) {
    bool called = false;
    engine::SceneObject& owner = startWait(called);
    frames(30);
    // Switching the object off ends its routines, and switching it on again does not resume them.
    // The 90 frames after it are three seconds, more than enough for a surviving wait to finish.
    owner.setActive(false);
    owner.setActive(true);
    frames(90);
    EXPECT_FALSE(called);
}

TEST(Remap, MapsLinearlyWithoutClamping) {
    const struct {
        // A value outside the source range runs on along the same line: 15 in [0, 10] gives 250 in
        // [100, 200]. Ranges may also run downwards: 10 in [25, 0] lies 15 / 25 = 0.6 of the way
        // along.
        float value, from1, to1, from2, to2, expected;
    } cases[] = {
        {5, 0, 10, 100, 200, 150}, {15, 0, 10, 100, 200, 250}, {25, 25, 0, 0, 1, 0},
        {-5, 0, 10, 100, 200, 50}, {0.25f, 0, 1, 10, 0, 7.5f}, {10, 25, 0, 0, 1, 0.6f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ExtensionMethods::Remap(c.value, c.from1, c.to1, c.from2, c.to2),
                        c.expected)
            << c.value << " from [" << c.from1 << ", " << c.to1 << "] to [" << c.from2 << ", "
            << c.to2 << "]";
    }
}

// Pearson's chi-square of how often each order of three items came out, against
// equal shares.
template <class Shuffle>
double chiSquareOfOrders(Shuffle shuffle, int shuffles) {
    // A fixed seed makes every run draw the same numbers, so the result cannot change from one run
    // to the next.
    engine::Random random(20261222);
    std::map<std::array<int, 3>, int> seen;
    for (int i = 0; i < shuffles; ++i) {
        std::array<int, 3> items{0, 1, 2};
        shuffle(items, random);
        ++seen[items];
    }
    // An order that never came up has no entry in the map and would add nothing to the sum below,
    // so missing orders must be caught here.
    EXPECT_EQ(seen.size(), 6u) << "every order turns up";
    // With 60000 shuffles each order is expected 10000 times. An order seen 10100 times adds 100 *
    // 100 / 10000 = 1 to the sum.
    const double expected = shuffles / 6.0;
    double chiSquare = 0.0;
    for (const auto& [order, count] : seen)
        chiSquare += (count - expected) * (count - expected) / expected;
    return chiSquare;
}

TEST(Shuffles, EveryOrderOfThreeItemsIsEquallyLikely) {
    // 5 degrees of freedom: 20.5 is exceeded by chance once in a thousand runs; a
    // biased shuffle (swapping with any item, not only later ones) scores in the
    // thousands at this sample size.
    constexpr double kCritical = 20.5;
    constexpr int kShuffles = 60000;
    EXPECT_LT(
        chiSquareOfOrders(
            [](auto& items, engine::Random& r) { ZorHelper::randomizeArray(items, r); }, kShuffles),
        kCritical);
    EXPECT_LT(
        chiSquareOfOrders(
            [](auto& items, engine::Random& r) { ZorHelper::randomizeList(items, r); }, kShuffles),
        kCritical);
}

TEST(Shuffles, ShortCollectionsStayAsTheyAre) {
    engine::Random random;
    std::vector<engine::SceneObject*> none;
    ZorHelper::randomizeArray(none, random);
    ZorHelper::randomizeList(none, random);
    EXPECT_TRUE(none.empty());
    std::vector<int> one{7};
    ZorHelper::randomizeArray(one, random);
    ZorHelper::randomizeList(one, random);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(Shuffles, TheSameSeedGivesTheSameOrder) {
    auto shuffled = [](uint64_t seed) {
        engine::Random random(seed);
        std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        ZorHelper::randomizeList(items, random);
        return items;
    };
    EXPECT_EQ(shuffled(42), shuffled(42));
    // Shows that the seed really reaches the shuffle. Ten items have 3628800 orders, so two seeds
    // agreeing by chance is very unlikely.
    EXPECT_NE(shuffled(42), shuffled(43));
}

TEST(RandomPicks, AnIndexIsAlwaysInsideTheCollection) {
    engine::Random random(7);
    const std::array<engine::SceneObject*, 4> four{};
    std::array<int, 4> seen{};
    for (int i = 0; i < 4000; ++i) {
        const int32_t index = ZorHelper::GetRandomNumberFromArray(four, random);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        ++seen[static_cast<size_t>(index)];
    }
    // Four slots share 4000 draws, about 1000 each. The limit of 800 leaves room for chance but
    // fails if a slot, such as the last, is hardly ever picked.
    EXPECT_GT(*std::min_element(seen.begin(), seen.end()), 800);
    // An empty collection has no valid index, so callers get -1 and must check for it before
    // indexing.
    EXPECT_EQ(ZorHelper::GetRandomNumberFromArray(std::vector<int>{}, random), -1);
}

TEST_F(Helpers, RandomPointsFillTheScaledBoxInItsParentsSpace) {
    engine::SceneObject* box = world.createObject("Box");
    box->transform().setLocalPosition({2, 0, 0});
    box->transform().setLocalScale({2, 1, 1});
    const engine::Vec3 center{1, 0, 0};
    const engine::Vec3 size{4, 2, 0};
    // Centre 2 + 2 * 1 = 4, extent 2 * 4 = 8: x in [0, 8], y in [-1, 1], z = 0.
    engine::Vec3 low{1e9f}, high{-1e9f};
    for (int i = 0; i < 2000; ++i) {
        const engine::Vec3 point =
            ZorHelper::GetRandomPointInBox(box->transform(), center, size, world.random());
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    EXPECT_GE(low.x, 0.0f);
    EXPECT_LE(high.x, 8.0f);
    // Staying inside the box is not enough, since points bunched at the centre would do that too.
    // These limits also ask for points close to the edges; each strip is at least 2.5 percent of
    // its side, so 2000 even draws are practically certain to hit it.
    EXPECT_LT(low.x, 0.2f);
    EXPECT_GT(high.x, 7.8f);
    EXPECT_GE(low.y, -1.0f);
    EXPECT_LE(high.y, 1.0f);
    EXPECT_LT(low.y, -0.9f);
    EXPECT_FLOAT_EQ(low.z, 0.0f);
    EXPECT_FLOAT_EQ(high.z, 0.0f);
}

}  // namespace

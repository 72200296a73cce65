// Copies of templates kept for reuse: what comes back out of the pool, and what never does.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/RegistryBuilder.h"
#include "engine/scene/SceneManager.h"
#include "support/HookRecorder.h"

namespace {

const std::filesystem::path kData =
    std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "tests/engine/scene/data";

// Stands in for a particle system or a trail: counts the clears and the enables that
// a copy gets, keeps some state a reused copy must not show, and draws a random
// number as it is enabled, as a burst of particles does.
class ClearCounter : public engine::Behaviour {
public:
    void onEnable() override {
        ++enables;
        drawn = world().random().value();
    }
    void Clear() {
        ++clears;
        leftOver = 0;
    }
    int enables = 0;
    int clears = 0;
    int leftOver = 0;  // particles still flying from the last use
    float drawn = -1.0f;
};

class TemplatePoolTest : public ::testing::Test {
protected:
    TemplatePoolTest() {
        testing_support::registerTestTypes(registry);
        engine::registerType<ClearCounter>(registry, "ClearCounter")
            .method("Clear", &ClearCounter::Clear);
        world.services().scenes = &scenes;
        world.addSystem(scenes);
        EXPECT_TRUE(scenes.loadNow("first"));
        spark = scenes.templates().get("Spark");
    }
    engine::SceneObject* take(const engine::Vec3& at = {0.0f, 0.0f, 0.0f}) {
        return engine::takeCopy(world, spark, at);
    }
    void frame() { world.runFrame(engine::Time::kFixedDelta); }

    engine::TypeRegistry registry;
    engine::World world{registry};
    engine::SceneManager scenes{world, kData};
    engine::TemplateRef spark;
};

TEST_F(TemplatePoolTest, AReturnedCopyComesBackAsAFreshCopyWouldBe) {
    engine::SceneObject* first = take({1.0f, 2.0f, 3.0f});
    ASSERT_NE(first, nullptr);
    engine::Transform* glow = first->transform().find("Glow");
    engine::Transform* tail = first->transform().find("Tail");
    engine::SceneObject* holder = world.createObject("Wheel");
    // A use leaves its marks: moved parts, a part switched on, leftovers, a parent.
    glow->setLocalPosition({5.0f, 5.0f, 5.0f});
    tail->object().setActive(true);
    first->transform().setParent(&holder->transform(), true);
    first->component<ClearCounter>()->leftOver = 7;
    first->transform().setLocalScale({3.0f, 3.0f, 3.0f});

    engine::giveBack(world, first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->transform().parent(), nullptr);
    EXPECT_EQ(scenes.copies().waiting(spark), 1);

    engine::SceneObject* again = take({-4.0f, 0.0f, 2.0f});
    ASSERT_EQ(again, first);
    EXPECT_EQ(scenes.copies().waiting(spark), 0);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform().worldPosition(), engine::Vec3(-4.0f, 0.0f, 2.0f));
    EXPECT_EQ(again->transform().localScale(), engine::Vec3(1.0f));
    EXPECT_NEAR(again->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(glow->localPosition(), engine::Vec3(0.0f, 1.0f, 0.0f));
    EXPECT_FALSE(tail->object().activeSelf());
    EXPECT_EQ(again->component<ClearCounter>()->leftOver, 0);
    EXPECT_EQ(glow->object().component<ClearCounter>()->enables, 2);
}

TEST_F(TemplatePoolTest, ADelayedGiveBackWaitsForItsTimeOnTheGameClock) {
    engine::SceneObject* copy = take();
    engine::giveBack(world, copy, 0.1f);
    frame();
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_NE(take(), copy);  // still in use: a second copy is made
    world.setTimeScale(0.0f);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_TRUE(copy->activeSelf());
    world.setTimeScale(1.0f);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(take(), copy);
}

TEST_F(TemplatePoolTest, CopiesDestroyedElsewhereAreNeverHandedOutAgain) {
    struct Case {
        const char* what;
        void (*destroy)(engine::World&, engine::SceneManager&, engine::SceneObject&);
    };
    const Case cases[] = {
        {"scene unload", [](engine::World&, engine::SceneManager& manager,
                            engine::SceneObject&) { ASSERT_TRUE(manager.loadNow("second")); }},
        {"destroyed while parked", [](engine::World& owner, engine::SceneManager&,
                                      engine::SceneObject& copy) { owner.destroyNow(&copy); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* copy = take();
        engine::giveBack(world, copy);
        ASSERT_EQ(scenes.copies().waiting(spark), 1);
        c.destroy(world, scenes, *copy);
        frame();
        EXPECT_EQ(scenes.copies().waiting(spark), 0);
        engine::SceneObject* fresh = take();
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(fresh->destroyed());
        EXPECT_TRUE(fresh->activeInHierarchy());
        engine::giveBack(world, fresh);
        world.destroyNow(fresh);
    }
}

TEST_F(TemplatePoolTest, StockedCopiesWaitParkedAndAreTakenWithoutBuildingMore) {
    engine::stockCopies(world, spark, 3);
    engine::stockCopies(world, spark, 2);  // already that many: builds nothing
    EXPECT_EQ(scenes.copies().waiting(spark), 3);
    const size_t built = world.objects().size();
    for (const engine::SceneObject* object : world.objects()) {
        if (object->name().find("Spark") != std::string::npos) {
            EXPECT_FALSE(object->activeInHierarchy()) << "a stocked copy waits switched off";
        }
    }
    engine::SceneObject* first = take({1.0f, 2.0f, 0.0f});
    engine::SceneObject* second = take();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().worldPosition(), (engine::Vec3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(world.objects().size(), built) << "taking a stocked copy builds none";
    EXPECT_EQ(scenes.copies().waiting(spark), 1);
}

TEST_F(TemplatePoolTest, StockingDrawsNothingAndCopiesPastTheStockAreStillGiven) {
    // The draws a run makes with no stock at all: each copy draws for its root, then
    // for its glow, from wherever the game's stream stands.
    engine::Random withoutStock = world.random();
    engine::stockCopies(world, spark, 4);
    EXPECT_EQ(engine::Random(world.random()).next(), engine::Random(withoutStock).next())
        << "readying copies left the game's random numbers moved on";
    // Six taken from four waiting: the last two are built then, and every one is shown
    // and draws what a copy built at that moment would.
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject* copy = take();
        ASSERT_NE(copy, nullptr) << "take " << i;
        EXPECT_TRUE(copy->activeInHierarchy()) << "take " << i;
        const ClearCounter* root = copy->component<ClearCounter>();
        const engine::Transform* glow = copy->transform().find("Glow");
        ASSERT_NE(root, nullptr);
        ASSERT_NE(glow, nullptr);
        const ClearCounter* glowPart = glow->object().component<ClearCounter>();
        ASSERT_NE(glowPart, nullptr);
        EXPECT_EQ(root->drawn, withoutStock.value()) << "take " << i;
        EXPECT_EQ(glowPart->drawn, withoutStock.value()) << "take " << i;
    }
    EXPECT_EQ(scenes.copies().waiting(spark), 0);
}

TEST_F(TemplatePoolTest, AnObjectThePoolDidNotMakeIsDestroyedWhenGivenBack) {
    engine::SceneObject* stranger = world.createObject("Stranger");
    engine::giveBack(world, stranger);
    EXPECT_TRUE(stranger->destroyed());
    EXPECT_EQ(scenes.copies().waiting(spark), 0);
}

}  // namespace

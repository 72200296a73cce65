// The level controller: which car it puts where, when it skips the fly-over, how
// it counts coins, and how it tidies up at the end of a run.

#include <optional>

#include "GameCoreWorld.h"
#include "core/Gamecontroller.h"
#include "core/SavedKeys.h"
#include "core/SceneQueries.h"
#include "core/ZorEvents.h"
#include "engine/anim/Animator.h"

using core_testing::CarFollowCameraStandIn;
using core_testing::CarUserControlStandIn;
using core_testing::GameCoreWorld;
using core_testing::heard;
using core_testing::LoadAnimatorStandIn;
using Lines = std::vector<std::string>;

namespace {

class LevelController : public GameCoreWorld {
protected:
    // Looks cars up by tag rather than through the controller, so a car placed by hand and any
    // second car spawned beside it would both be found.
    std::vector<engine::SceneObject*> cars() const { return world.findAllWithTag("Player"); }
    Gamecontroller& controller() { return *object("GameController").component<Gamecontroller>(); }
};

// Compares with a small tolerance, because positions and angles read back through the transforms
// carry float rounding.
void expectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(LevelController, SpawnsTheStoredCarAtTheFirstActiveSpawnPointOrCarZeroForAnIndexItLacks) {
    const struct {
        std::optional<int32_t> stored;
        // The level offers CarA at index 0 and CarB at index 1. The values 2 and -1 lie outside
        // that list on either side and fall back to CarA, as does a store with no index at all.
        std::string car;
    } cases[] = {{std::nullopt, "CarA"}, {1, "CarB"}, {0, "CarA"}, {2, "CarA"}, {-1, "CarA"}};
    for (const auto& c : cases) {
        // Clears the index left by the case before, so that a case without a stored value really
        // starts without one.
        store->deleteAll();
        if (c.stored) store->setInt(SavedKeys::PlayerIndex, *c.stored);
        ASSERT_TRUE(scenes.loadNow("desert01"));
        frames(1);

        ASSERT_EQ(cars().size(), 1u) << "stored " << c.stored.value_or(999);
        engine::SceneObject* car = cars().front();
        EXPECT_EQ(car->name(), c.car);
        EXPECT_EQ(controller().Player.get(), car);
        expectNear(car->transform().worldPosition(), {12, 3, 0});
        expectNear(car->transform().eulerAngles(), {0, 90, 0});  // the template's own
    }
}

TEST_F(LevelController, LevelDataFaultsStillGiveAPlayableLevel) {
    ASSERT_TRUE(scenes.loadNow("placed"));
    ASSERT_EQ(cars().size(), 1u) << "a car placed by hand is not joined by a second";
    EXPECT_EQ(cars().front()->name(), "HandPlacedCar");
    EXPECT_EQ(controller().Player.get(), cars().front());

    ASSERT_TRUE(scenes.loadNow("nospawn"));
    ASSERT_EQ(cars().size(), 1u);
    // With no spawn point to use, the car is placed at the origin.
    expectNear(cars().front()->transform().worldPosition(), {0, 0, 0});

    ASSERT_TRUE(scenes.loadNow("coins"));  // no car templates at all
    // Runs a frame as well, so the controller's per-frame work is also tried with no car in the
    // level.
    frames(1);
    EXPECT_TRUE(cars().empty());
}

TEST_F(LevelController, WithoutAStoreTheFirstCarIsSpawned) {
    // Car 1 is stored on purpose: if the controller still reached the store, CarB would appear
    // instead of CarA.
    store->setInt(SavedKeys::PlayerIndex, 1);
    world.services().store = nullptr;
    ASSERT_TRUE(scenes.loadNow("desert01"));
    ASSERT_EQ(cars().size(), 1u);
    EXPECT_EQ(cars().front()->name(), "CarA");
}

TEST_F(LevelController, SkipsTheFlyOverOnlyWhenTheSameLevelIsLoadedTwiceInARow) {
    const struct {
        const char* level;
        bool skipped;
    } visits[] = {{"desert01", false}, {"desert01", true}, {"desert02", false},
                  {"desert01", false}, {"desert01", true}, {"desert01", true}};
    // The visits form one sequence and their order matters. The fourth loads desert01 for the
    // third time but still plays the fly-over, because desert02 came in between; only the level
    // loaded just before counts.
    for (const auto& visit : visits) {
        ASSERT_TRUE(scenes.loadNow(visit.level));
        frames(2);
        SCOPED_TRACE(std::string(visit.level) +
                     (visit.skipped ? " again" : " after another level"));
        engine::SceneObject& camera = object("Main Camera");
        EXPECT_EQ(camera.component<engine::Animator>()->enabled(), !visit.skipped);
        EXPECT_EQ(camera.component<LoadAnimatorStandIn>()->enabled(), !visit.skipped);
        EXPECT_EQ(camera.component<CarFollowCameraStandIn>()->enabled(), visit.skipped);
        EXPECT_EQ(controller().carscript, visit.skipped);
        // The car's controller starts switched off; a replay switches it on at once.
        ASSERT_EQ(cars().size(), 1u);
        // The car's state has to match the camera's: a skipped fly-over hands over control at
        // once, while a played one leaves the car switched off.
        EXPECT_EQ(cars().front()->component<CarUserControlStandIn>()->enabled(), visit.skipped);
    }
}

TEST_F(LevelController, OnAReplayTheCarControllerStaysOnWhateverSwitchesItOff) {
    // The first load only makes the second one a replay; the behaviour under test belongs to
    // replays.
    ASSERT_TRUE(scenes.loadNow("desert01"));
    ASSERT_TRUE(scenes.loadNow("desert01"));
    frames(1);
    auto* control = cars().front()->component<CarUserControlStandIn>();
    control->setEnabled(false);  // as the HUD does on its first frame
    // Switching the controller on once at the start of a replay would not pass here: it has to
    // come back on a later frame, after something else has switched it off.
    frames(1);
    EXPECT_TRUE(control->enabled());
}

TEST_F(LevelController, CountsOnlyTheActiveCoinsPresentAtTheFirstFrame) {
    ASSERT_TRUE(scenes.loadNow("coins"));
    frames(1);
    EXPECT_EQ(Gamecontroller::totalCoins, 12);
    EXPECT_EQ(controller().CoinInGame.size(), 12u);

    engine::TemplateRef coin = scenes.templates().get("Coin");
    // Without this check a missing template would leave nothing to spawn, and the unchanged count
    // below would prove nothing.
    ASSERT_TRUE(coin);
    ASSERT_NE(engine::spawn(world, coin, engine::Vec3{5, 1, 0}), nullptr);
    frames(3);
    EXPECT_EQ(Gamecontroller::totalCoins, 12) << "coins made later are not counted";
}

TEST_F(LevelController, GameEndStopsTheMusicLoopsInOrderAndSwitchesTheControllerOff) {
    ASSERT_TRUE(scenes.loadNow("desert01"));
    frames(1);
    ZorEvents::OnGameEnd.raise();
    // The stop lines come before "end" because the controller raises them from inside its own
    // game-end handler, which runs before the listener's. Each name is the payload of one
    // StopLoopSound raise.
    EXPECT_EQ(heard(), (Lines{"Listener:stop BG_MUSIC", "Listener:stop PortAreaMusic",
                              "Listener:stop Railway", "Listener:end"}))
        << "the controller, first to hear, switches itself off; the listener still hears";
    EXPECT_FALSE(object("GameController").activeSelf());

    heard().clear();
    // The controller left the event when it was switched off, so a second game end stops no loops
    // and only the listener answers.
    ZorEvents::OnGameEnd.raise();
    EXPECT_EQ(heard(), (Lines{"Listener:end"}));
}

}  // namespace

// The autopilot drives the buggy, the car a player chose in the showroom ("PlayerIndex"
// 3 in the store), to the finish of a first level and of two of the harder ones, whose
// obstacles from the world's stock and bombs it meets, in this process.

#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "core/SavedKeys.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"
#include "support/AutopilotRun.h"
#include "support/TemporaryFolder.h"
#include "vehicle/Car.h"

namespace {

constexpr int32_t kBuggyIndex = 3;
constexpr long kFrameCap = 180 * 30;  // the run's time limit, in frames

// A data folder whose store says the buggy is the player's car.
void chooseTheBuggy(const std::filesystem::path& data) {
    const auto store = engine::SettingsStore::open(engine::SettingsStore::defaultPath(data));
    ASSERT_NE(store, nullptr);
    store->setInt(SavedKeys::PlayerIndex, kBuggyIndex);
    store->commit();
}

TEST(BuggyAutopilot, FinishesTheLevelsWithTheBuggy) {
    for (const char* level : {"desert01", "desert15", "portarea22"}) {
        SCOPED_TRACE(level);
        testing_support::TemporaryFolder data;
        chooseTheBuggy(data.path());
        app::Options options = testing_support::autopilotRun(level, data.path());
        options.untilEnd = true;
        options.frames = kFrameCap;
        app::Program program(options);

        bool drivenByTheBuggy = false;
        program.onFrame([&](long) {
            const engine::SceneObject* car = program.world().findWithTag("Player");
            const Car* buggy = car != nullptr ? car->component<Car>() : nullptr;
            if (buggy == nullptr) return;
            drivenByTheBuggy = true;
        });
        ASSERT_EQ(program.run(), 0);
        EXPECT_TRUE(drivenByTheBuggy) << "the level spawned another car";
        // Only a finished run's scorecard stores the level's rating.
        const auto store =
            engine::SettingsStore::open(engine::SettingsStore::defaultPath(data.path()));
        ASSERT_NE(store, nullptr);
        EXPECT_GE(store->getInt(SavedKeys::levelKey(level), 0), 1) << "no stars stored";
    }
}

}  // namespace

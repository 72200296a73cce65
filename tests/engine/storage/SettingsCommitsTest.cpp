// The store in a running world: what behaviours write in a frame is on disk once
// the frame ends, and writes made before a scene load are on disk before the load.

#include "engine/storage/SettingsCommits.h"

#include <gtest/gtest.h>

#include "StoreFiles.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::SettingsStore;

// Adds a coin to the purse every frame, as a pickup would.
class CoinEachFrame : public engine::Behaviour {
public:
    void onFrame() override {
        SettingsStore& store = *world().services().store;
        store.setInt("TotalCurrency", store.getInt("TotalCurrency") + 1);
    }
};

constexpr float kFrame = 1.0f / 30.0f;
const char* const kPurseOnDisk = "SELECT value FROM settings WHERE key = 'TotalCurrency'";

struct RunningWorld {
    testing_support::TemporaryFolder folder;
    std::unique_ptr<SettingsStore> store = SettingsStore::open(folder / "settings.db");
    // Outlives the world: a system must not go before the world that calls it.
    engine::SettingsCommits commits{*store};
    engine::TypeRegistry registry;
    engine::World world{registry};

    RunningWorld() {
        world.services().store = store.get();
        world.addSystem(commits);
    }
};

TEST(SettingsCommits, EachFrameEndsWithItsWritesOnDisk) {
    RunningWorld game;
    game.world.createObject("Coin")->addComponent<CoinEachFrame>();
    storetest::RawDatabase disk(game.store->path());
    for (int frame = 1; frame <= 3; ++frame) {
        game.world.runFrame(kFrame);
        EXPECT_FALSE(game.store->hasPendingChanges());
        EXPECT_EQ(disk.query(kPurseOnDisk), std::to_string(frame));
    }
}

TEST(SettingsCommits, WritesBeforeASceneLoadAreOnDiskBeforeTheSceneGoes) {
    RunningWorld game;
    storetest::RawDatabase disk(game.store->path());
    game.store->setInt("TotalCurrency", 323333);
    game.world.unloadScene(game.world.activeSceneId());
    EXPECT_EQ(disk.query(kPurseOnDisk), "323333");
}

}  // namespace

// The saved-progress keys the game builds, and reads and writes with or without a store.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "GameCoreWorld.h"
#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/TotalCurrency.h"

using core_testing::GameCoreWorld;

namespace {

TEST(SavedKeys, BuiltKeysHaveTheirStoredForm) {
    // Level keys are lower case whatever the case of the scene name. Level numbers are padded to
    // two digits, so 1 becomes "01" and 12 stays "12", while car and day numbers are written
    // without padding.
    const struct {
        std::string built, expected;
    } cases[] = {
        {SavedKeys::levelKey("Desert03"), "desert03"},
        {SavedKeys::levelKey("PORTAREA07"), "portarea07"},
        {SavedKeys::levelSceneName("desert", 1), "desert01"},
        {SavedKeys::levelSceneName("portarea", 9), "portarea09"},
        {SavedKeys::levelSceneName("portarea", 12), "portarea12"},
        {SavedKeys::carOwnershipKey(0), "Player_Pucharse_status_of_0"},
        {SavedKeys::carOwnershipKey(12), "Player_Pucharse_status_of_12"},
        {SavedKeys::dayKey(7), "7"},
        {SavedKeys::dayKey(123), "123"},
        {SavedKeys::dayKey(366), "366"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(SavedKeys, UnlockAllWritesEveryLevelKeyTheLevelMenuReads) {
    const std::vector<std::string> keys = SavedKeys::unlockAllLevelKeys();
    // Two worlds with the numbers 0 to 24 make 50 keys.
    ASSERT_EQ(keys.size(), 50u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 50u) << "no key twice";
    EXPECT_EQ(keys[0], "desert00");
    EXPECT_EQ(keys[1], "portarea00");
    EXPECT_EQ(keys[49], "portarea24");
    for (const char* world : {"desert", "portarea"}) {
        // Starts at 1 because the two "00" keys are checked by position above. The 48 keys found
        // here and those two account for all 50.
        for (int number = 1; number <= 24; ++number) {
            // Builds the key through the same functions as the rest of the game, so a change of
            // spelling on one side only would fail here.
            const std::string key = SavedKeys::levelKey(SavedKeys::levelSceneName(world, number));
            EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
        }
    }
}

class SavedProgressAccess : public GameCoreWorld {};

TEST_F(SavedProgressAccess, AFreshStoreReadsDefaultsAndWritesAreSeenAtOnce) {
    EXPECT_EQ(
        SavedProgress::readString(world, SavedKeys::LevelToLoad, SavedKeys::LevelToLoadDefault),
        "GamePlay");
    EXPECT_EQ(SavedProgress::readInt(world, SavedKeys::TotalCurrency), 0);
    SavedProgress::writeInt(world, SavedKeys::levelKey("desert01"), 3);
    EXPECT_EQ(SavedProgress::readInt(world, "desert01"), 3);
    // Reads the store directly as well, which shows that the value went into the store itself and
    // under the plain lower-case key.
    EXPECT_EQ(store->getInt("desert01"), 3);
}

TEST_F(SavedProgressAccess, WithoutAStoreReadsGiveDefaultsAndWritesAreDropped) {
    // Only the world loses sight of the store; the fixture keeps it open, so the last check can
    // look inside and find that nothing was written.
    world.services().store = nullptr;
    SavedProgress::writeInt(world, SavedKeys::TotalCurrency, 500);
    SavedProgress::writeString(world, SavedKeys::LevelToLoad, "desert04");
    SavedProgress::deleteAll(world);
    EXPECT_EQ(SavedProgress::readInt(world, SavedKeys::TotalCurrency, 0), 0);
    EXPECT_EQ(
        SavedProgress::readString(world, SavedKeys::LevelToLoad, SavedKeys::LevelToLoadDefault),
        "GamePlay");
    EXPECT_FALSE(store->hasKey(SavedKeys::TotalCurrency));
}

TEST_F(SavedProgressAccess, ThePurseStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t purse;
        int32_t added;  // AddCurrency, or SubtractCurrency when negative
        int32_t afterwards;
    };
    const Case cases[] = {
        {kMost, 100, kMost},    {kMost - 5, 10, kMost},    {kMost, kMost, kMost},
        {1000, 323333, 324333}, {kLeast + 1, -10, kLeast}, {0, kLeast + 1, kLeast + 1},
        {kMost, -kMost, 0},
    };
    TotalCurrency& purse = *world.createObject("Purse")->addComponent<TotalCurrency>();
    for (const Case& each : cases) {
        // Sets the balance in the store and not in the purse's own field, which still holds the
        // result of the case before. The purse therefore has to read the store before it adds.
        store->setInt(SavedKeys::TotalCurrency, each.purse);
        if (each.added >= 0) {
            purse.AddCurrency(each.added);
        } else {
            // The least int has no positive counterpart in 32 bits, so no case may add it; kLeast
            // + 1 is the lowest usable value and negates to kMost.
            purse.SubtractCurrency(-each.added);
        }
        EXPECT_EQ(store->getInt(SavedKeys::TotalCurrency), each.afterwards)
            << each.purse << " + " << each.added;
        EXPECT_EQ(purse.totalCurrency, each.afterwards);
    }
    // Called directly because the loop above cannot pass the least int through SubtractCurrency.
    EXPECT_EQ(TotalCurrency::boundedSum(kLeast, kLeast), kLeast) << "a charge of the least int";
}

}  // namespace

// The saved-progress keys the game builds, and reads and writes with or without a store.

#include <algorithm>
#include <set>

#include "GameCoreWorld.h"
#include "core/SavedKeys.h"
#include "core/SavedProgress.h"

using core_testing::GameCoreWorld;

namespace {

TEST(SavedKeys, BuiltKeysHaveTheirStoredForm) {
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
    ASSERT_EQ(keys.size(), 50u);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), 50u) << "no key twice";
    EXPECT_EQ(keys[0], "desert00");
    EXPECT_EQ(keys[1], "portarea00");
    EXPECT_EQ(keys[49], "portarea24");
    for (const char* world : {"desert", "portarea"}) {
        for (int number = 1; number <= 24; ++number) {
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
    EXPECT_EQ(store->getInt("desert01"), 3);
}

TEST_F(SavedProgressAccess, WithoutAStoreReadsGiveDefaultsAndWritesAreDropped) {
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

}  // namespace

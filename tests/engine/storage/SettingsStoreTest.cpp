// Saved progress on a real store file: what survives a restart, how types and keys
// behave, and when changes reach the disk.

#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "StoreFiles.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::SettingsStore;
using storetest::RawDatabase;
using testing_support::TemporaryFolder;

using Value = std::variant<int32_t, float, std::string>;

// The alternative held by the value decides which setter writes it and which getter must read it
// back.
struct SavedSetting {
    std::string key;
    Value value;
};

// get_if gives null unless the variant holds that type, so the last branch is left with strings. A
// type added to Value needs a branch here and in expectHolds, or std::get throws.
void write(SettingsStore& store, const SavedSetting& setting) {
    if (const auto* number = std::get_if<int32_t>(&setting.value)) {
        store.setInt(setting.key, *number);
    } else if (const auto* real = std::get_if<float>(&setting.value)) {
        store.setFloat(setting.key, *real);
    } else {
        store.setString(setting.key, std::get<std::string>(setting.value));
    }
}

// Reads back with the setting's own type; the fallbacks differ from every value stored.
void expectHolds(const SettingsStore& store, const SavedSetting& setting) {
    SCOPED_TRACE("key '" + setting.key + "'");
    // Checked apart from the value, because a getter answers for a missing key too, with its
    // fallback.
    EXPECT_TRUE(store.hasKey(setting.key));
    if (const auto* number = std::get_if<int32_t>(&setting.value)) {
        EXPECT_EQ(store.getInt(setting.key, 12345), *number);
    } else if (const auto* real = std::get_if<float>(&setting.value)) {
        const float read = store.getFloat(setting.key, 12345.0f);
        // NaN is unequal even to itself, so it is checked by kind and its exact bits may differ.
        if (std::isnan(*real)) {
            EXPECT_TRUE(std::isnan(read));
        } else {
            // Comparing bits tells -0.0f from 0.0f, which == calls equal: 0x80000000 against 0. It
            // also shows up any rounding on the way through the file.
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(*real)) << read;
        }
    } else {
        EXPECT_EQ(store.getString(setting.key, "fallback"), std::get<std::string>(setting.value));
    }
}

// Keys and values at the edges of what a store must carry: integer limits, special floats, an
// embedded NUL, an empty key, and SQL text that must stay plain data. Each key may appear only
// once, since a later row would replace the earlier one and the check of that one would fail.
const std::vector<SavedSetting>& progressOfAPlayer() {
    static const std::vector<SavedSetting> settings = {
        {"TotalCurrency", 1000000000},
        {"totalcurrency", -7},  // differs only in case: a key of its own
        {"TOTALCURRENCY", std::string("upper")},
        {"BestScore", std::numeric_limits<int32_t>::max()},
        {"InGameScore", std::numeric_limits<int32_t>::min()},
        {"PlayerIndex", 0},
        {"DistanceTravelled", 1234.5678f},
        {"Tiny", std::numeric_limits<float>::denorm_min()},
        {"NegativeZero", -0.0f},
        {"Infinite", std::numeric_limits<float>::infinity()},
        {"NotANumber", std::numeric_limits<float>::quiet_NaN()},
        {"LevelToLoad", std::string("desert07")},
        {"PlayerName", std::string("赛车手 小明")},
        {"123", std::string("Awarded")},
        {"Empty", std::string()},
        {"WithNul", std::string("a\0b", 3)},
        {"", std::string("empty key")},
        {"关卡", 3},
        {"'; DROP TABLE settings; --", std::string("\"); DELETE FROM settings; --")},
    };
    return settings;
}

TEST(SettingsStore, ValuesSurviveClosingAndReopening) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    {
        // The inner block closes this store before the file is opened again, so the values below
        // come from disk and not from memory.
        auto store = SettingsStore::open(path);
        for (const auto& setting : progressOfAPlayer()) write(*store, setting);
        store->commit();
    }
    auto reopened = SettingsStore::open(path);
    for (const auto& setting : progressOfAPlayer()) expectHolds(*reopened, setting);
    // A fourth spelling that was never written; a lookup that ignored case would find one of the
    // other three.
    EXPECT_FALSE(reopened->hasKey("Totalcurrency"));
    // Loading the saved values must not mark them as changes.
    EXPECT_FALSE(reopened->hasPendingChanges());
}

TEST(SettingsStore, ClosingSavesWhatWasNotCommitted) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    // The temporary store lives until the end of this statement, so its destructor does the saving
    // before the next line opens the file.
    SettingsStore::open(path)->setInt("TotalCurrency", 500000);
    EXPECT_EQ(SettingsStore::open(path)->getInt("TotalCurrency"), 500000);
}

TEST(SettingsStore, MissingKeysReadAsTheFallback) {
    TemporaryFolder folder;
    auto store = SettingsStore::open(folder / "settings.db");
    EXPECT_FALSE(store->hasKey("LevelToLoad"));
    EXPECT_EQ(store->getString("LevelToLoad", "GamePlay"), "GamePlay");
    // Without a fallback argument, a missing key reads as an empty string, 0 or 0.0f.
    EXPECT_EQ(store->getString("LevelToLoad"), "");
    EXPECT_EQ(store->getInt("TotalCurrency"), 0);
    EXPECT_EQ(store->getInt("TotalCurrency", 42), 42);
    EXPECT_EQ(store->getFloat("DistanceTravelled"), 0.0f);
    EXPECT_EQ(store->getFloat("DistanceTravelled", 2.5f), 2.5f);
}

// Each row: write one type, then another under the same key; after a restart only the
// second is there and reads of any other type give the fallback.
TEST(SettingsStore, AWriteOfAnotherTypeReplacesTheValue) {
    // Some pairs look alike on purpose. 7.5f and "7.5" share their text, and the empty string and
    // 0.0f are both blank values, so the store has to keep and compare the type as well as the
    // value.
    const std::vector<std::pair<Value, Value>> cases = {
        {Value{7}, Value{std::string("seven")}},
        {Value{std::string("seven")}, Value{7}},
        {Value{7}, Value{7.5f}},
        {Value{7.5f}, Value{7}},
        {Value{7.5f}, Value{std::string("7.5")}},
        {Value{std::string("")}, Value{0.0f}},
    };
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const std::string key = "Key" + std::to_string(row);
        auto store = SettingsStore::open(path);
        write(*store, {key, cases[row].first});
        // Committing the first value puts a row on disk, so the second write has to replace that
        // row and not just a pending change.
        store->commit();
        write(*store, {key, cases[row].second});
        // The new type already holds in memory. This write is never committed: the store saves it
        // as it closes at the end of the round.
        expectHolds(*store, {key, cases[row].second});
    }
    auto reopened = SettingsStore::open(path);
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const std::string key = "Key" + std::to_string(row);
        const Value& now = cases[row].second;
        expectHolds(*reopened, {key, now});
        // The types not held must give their fallbacks. Row 0 ends as the string "seven", so
        // getInt gives -1 and getFloat gives -1.0f, values that no row stores.
        if (!std::holds_alternative<int32_t>(now)) {
            EXPECT_EQ(reopened->getInt(key, -1), -1) << key;
        }
        if (!std::holds_alternative<float>(now)) {
            EXPECT_EQ(reopened->getFloat(key, -1.0f), -1.0f) << key;
        }
        if (!std::holds_alternative<std::string>(now)) {
            EXPECT_EQ(reopened->getString(key, "none"), "none") << key;
        }
    }
}

TEST(SettingsStore, AReadAsAnotherTypeGivesTheFallback) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    {
        auto store = SettingsStore::open(path);
        // A string of digits stays a string: getInt below gives its fallback 5, not 1000.
        store->setString("TotalCurrency", "1000");
        store->setInt("LevelToLoad", 3);
        store->setFloat("BestScore", 10.0f);
    }
    auto store = SettingsStore::open(path);
    EXPECT_EQ(store->getInt("TotalCurrency", 5), 5);
    EXPECT_EQ(store->getFloat("TotalCurrency", 5.0f), 5.0f);
    EXPECT_EQ(store->getString("LevelToLoad", "GamePlay"), "GamePlay");
    // Numbers are not converted either. The stored 3 does not read as 3.0f here, nor does 10.0f
    // read as 10 on the next line.
    EXPECT_EQ(store->getFloat("LevelToLoad", 5.0f), 5.0f);
    EXPECT_EQ(store->getInt("BestScore"), 0);
    EXPECT_EQ(store->getString("BestScore"), "");
    // hasKey looks at the key alone, whatever type its value has.
    EXPECT_TRUE(store->hasKey("BestScore"));
}

TEST(SettingsStore, DeleteAllErasesEveryKeyAndStaysErased) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    {
        auto store = SettingsStore::open(path);
        for (const auto& setting : progressOfAPlayer()) write(*store, setting);
        // The erase has to reach rows already on disk, so they are committed first.
        store->commit();
        store->deleteAll();
        // The keys are gone from memory at once, before the erase is committed.
        for (const auto& setting : progressOfAPlayer()) EXPECT_FALSE(store->hasKey(setting.key));
        // Written after the erase, in the same frame: kept.
        store->setInt("Player_Pucharse_status_of_0", 1);
        // This save holds both the erase and the later write. The erase has to take effect first,
        // or it would take the new key with it.
        store->commit();
    }
    auto reopened = SettingsStore::open(path);
    for (const auto& setting : progressOfAPlayer())
        EXPECT_FALSE(reopened->hasKey(setting.key)) << setting.key;
    EXPECT_EQ(reopened->getInt("Player_Pucharse_status_of_0"), 1);
    // Counting rows over a separate connection shows what the file holds, without relying on the
    // store's own view of it.
    EXPECT_EQ(RawDatabase(path).query("SELECT count(*) FROM settings"), "1");
}

TEST(SettingsStore, DeleteAllOnItsOwnIsSaved) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    {
        auto store = SettingsStore::open(path);
        store->setInt("TotalCurrency", 100);
        store->commit();
        // No write follows, so the erase must count as a pending change by itself. Otherwise
        // closing would have nothing to save and the 100 would be back after a restart.
        store->deleteAll();
        EXPECT_TRUE(store->hasPendingChanges());
    }
    EXPECT_FALSE(SettingsStore::open(path)->hasKey("TotalCurrency"));
}

TEST(SettingsStore, WritesAreVisibleAtOnceAndReachTheDiskAtCommit) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    auto store = SettingsStore::open(path);
    // A second connection sees only what has been committed, which makes it the witness for the
    // disk. It is opened after the store, which creates the file.
    RawDatabase disk(path);
    const std::string onDisk = "SELECT value FROM settings WHERE key = 'TotalCurrency'";

    store->setInt("TotalCurrency", 100);
    EXPECT_EQ(store->getInt("TotalCurrency"), 100);
    // The read returns the uncommitted 100, so several changes in one frame add up: 100 + 23 =
    // 123.
    store->setInt("TotalCurrency", store->getInt("TotalCurrency") + 23);
    EXPECT_EQ(store->getInt("TotalCurrency"), 123);
    EXPECT_TRUE(store->hasPendingChanges());
    // nullopt means that no row exists yet, not that a row holds an empty value.
    EXPECT_EQ(disk.query(onDisk), std::nullopt);

    store->commit();
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(disk.query(onDisk), "123");

    // The value it already holds: nothing to write.
    store->setInt("TotalCurrency", 123);
    EXPECT_FALSE(store->hasPendingChanges());
    // Zero is what a missing key reads as, but here it differs from the stored 123 and so counts
    // as a change.
    store->setInt("TotalCurrency", 0);
    EXPECT_TRUE(store->hasPendingChanges());
}

TEST(SettingsStore, ANewKeyWithTheDefaultValueIsStillSaved) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    {
        auto store = SettingsStore::open(path);
        // Each value equals what a missing key would read as. A store that skipped writes equal to
        // the getter's answer would see 0 == 0 and lose the key.
        store->setInt("Infocount", 0);
        store->setFloat("DistanceTravelled", 0.0f);
        store->setString("LevelToLoad", "");
        EXPECT_TRUE(store->hasPendingChanges());
    }
    auto reopened = SettingsStore::open(path);
    // Only hasKey can tell here, since the getters would give the same answers for keys that were
    // lost.
    EXPECT_TRUE(reopened->hasKey("Infocount"));
    EXPECT_TRUE(reopened->hasKey("DistanceTravelled"));
    EXPECT_TRUE(reopened->hasKey("LevelToLoad"));
}

TEST(SettingsStore, AFailedCommitKeepsTheChangesForTheNextOne) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    auto store = SettingsStore::open(path);
    RawDatabase other(path);
    // Another connection holds the write lock, as a second copy of the game might.
    ASSERT_EQ(other.tryExecute("BEGIN IMMEDIATE"), SQLITE_OK);

    store->setInt("TotalCurrency", 300);
    // The commit cannot get the lock. It must return without throwing and keep the change pending,
    // with the new value still readable from memory.
    store->commit();
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->getInt("TotalCurrency"), 300);

    ASSERT_EQ(other.tryExecute("COMMIT"), SQLITE_OK);
    // Retries come at later commit points, not necessarily the very next one.
    for (int frame = 0; frame < 10 && store->hasPendingChanges(); ++frame) store->commit();
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(other.query("SELECT value FROM settings WHERE key = 'TotalCurrency'"), "300");
}

TEST(SettingsStore, OpeningCreatesTheMissingFolders) {
    TemporaryFolder folder;
    const auto path = folder.path() / "a" / "b" / "settings.db";
    // Neither folder a nor folder b exists yet. The temporary store has closed by the next line,
    // so the file is complete when it is checked.
    SettingsStore::open(path)->setInt("number", 4);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(SettingsStore::open(path)->path(), path);
}

TEST(SettingsStore, APathThatCannotHoldAStoreStillStartsButSavesNothing) {
    TemporaryFolder folder;
    storetest::writeFile(folder / "plain-file", "not a folder");
    std::filesystem::create_directory(folder / "a-folder");
    // The two paths fail in different ways: the first is taken by a folder, and the second needs a
    // parent folder that cannot be made because a plain file has its name.
    const std::vector<std::filesystem::path> unusable = {
        folder / "a-folder",                    // a folder, not a file
        folder / "plain-file" / "settings.db",  // under a file
    };
    for (const auto& path : unusable) {
        auto store = SettingsStore::open(path);
        store->setInt("TotalCurrency", 3);
        store->commit();
        // The value lives on in memory for this run, so play can go on, while savesProgress
        // reports that it will not last.
        EXPECT_EQ(store->getInt("TotalCurrency"), 3) << path;
        EXPECT_FALSE(store->savesProgress()) << path;
    }
    // Nothing was moved aside: these files are not damaged, only in the way.
    EXPECT_EQ(storetest::readFile(folder / "plain-file"), "not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a-folder"));
    // Nothing was left inside the folder either.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "a-folder"));
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // A null value removes the variable, which is not the same as setting it to an empty string;
    // the test below needs both.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied into a string before the change, because setenv may invalidate
        // the pointer that getenv returned. nullopt records that the variable was not set.
        saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // Going backwards makes the oldest value win when a name was set twice. If X was "a" and
        // became "b" and then "c", the list holds "a", "b", and "a" is put back last.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST(SettingsStore, DefaultPathFollowsTheDataFolderRules) {
    // A null dataHome stands for an unset variable, and an empty dataDir optional for no folder
    // given by the caller.
    struct Case {
        const char* dataHome;
        std::optional<std::filesystem::path> dataDir;
        std::filesystem::path expected;
    };
    // A given dataDir wins and is used as it is, even when relative, with no sidestunt folder
    // added. Otherwise XDG_DATA_HOME counts only if it is an absolute path; unset, empty and
    // relative values all lead to .local/share under HOME.
    const std::vector<Case> cases = {
        {"/xdg/data", std::nullopt, "/xdg/data/sidestunt/settings.db"},
        {"/xdg/data", std::filesystem::path("/games/save"), "/games/save/settings.db"},
        {nullptr, std::nullopt, "/home/player/.local/share/sidestunt/settings.db"},
        {"", std::nullopt, "/home/player/.local/share/sidestunt/settings.db"},
        {"relative/data", std::nullopt, "/home/player/.local/share/sidestunt/settings.db"},
        {nullptr, std::filesystem::path("relative"), "relative/settings.db"},
    };
    for (const auto& row : cases) {
        // Made anew for each row, so the old environment is back before the next row sets its own.
        ScopedEnvironment environment;
        // A fixed HOME keeps the expected paths independent of the account that runs the test.
        environment.set("HOME", "/home/player");
        environment.set("XDG_DATA_HOME", row.dataHome);
        EXPECT_EQ(SettingsStore::defaultPath(row.dataDir), row.expected)
            << "XDG_DATA_HOME=" << (row.dataHome ? row.dataHome : "(unset)");
    }
}

}  // namespace

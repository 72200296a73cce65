// A store file that is not a store or is damaged is moved aside, untouched, and the
// game starts with no saved progress instead of failing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "StoreFiles.h"
#include "engine/storage/SettingsStore.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::SettingsStore;
using storetest::readFile;
using storetest::writeFile;

// The damage offsets below are built on this size, which is SQLite's default: bytes 4096 to 8191
// are the second page of a file that uses it.
constexpr std::size_t kPageSize = 4096;

// A real store with enough progress to span several pages.
void saveProgress(const std::filesystem::path& path) {
    // There is no commit here: closing the store at the end of the function saves the rows, so a
    // caller can read or alter the finished file as soon as this returns.
    auto store = SettingsStore::open(path);
    // The notes alone hold 300 * 60 = 18000 characters, more than the 3 * 4096 = 12288 bytes that
    // some cases below require.
    for (int level = 0; level < 300; ++level) {
        store->setInt("desert" + std::to_string(level), 3);
        store->setString("note" + std::to_string(level), std::string(60, 'x'));
    }
}

// One way to spoil a store file. It is called with a path in a fresh folder and must leave a
// readable file there, since the test takes a copy of its bytes next.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> apply;
};

const std::vector<Damage>& damages() {
    static const std::vector<Damage> cases = {
        {"text file",
         [](const auto& path) { writeFile(path, "TotalCurrency=1000000\nBestScore=12\n"); }},
        {"random bytes",
         [](const auto& path) {
             std::string bytes(3 * kPageSize, '\0');
             for (std::size_t i = 0; i < bytes.size(); ++i)
                 bytes[i] = static_cast<char>(i * 131 + 7);
             writeFile(path, bytes);
         }},
        {"page overwritten",
         [](const auto& path) {
             saveProgress(path);
             std::string bytes = readFile(path);
             // A failed ASSERT leaves only this lambda. The test that called it goes on with the
             // unaltered file, so more failures may follow the first one.
             ASSERT_GT(bytes.size(), 3 * kPageSize);
             // The first page, with SQLite's header, stays intact, so the damage shows only to a
             // reader that goes past it.
             std::fill(bytes.begin() + kPageSize, bytes.begin() + 2 * kPageSize, '\xAB');
             writeFile(path, bytes);
         }},
        {"cut short",
         [](const auto& path) {
             saveProgress(path);
             std::string bytes = readFile(path);
             ASSERT_GT(bytes.size(), 3 * kPageSize);
             // The header survives but still counts the pages that were cut off.
             writeFile(path, bytes.substr(0, bytes.size() / 2));
         }},
        {"someone else's settings table",
         [](const auto& path) {
             // The table has the right name and even the right-looking key, but none of the
             // columns the store uses.
             storetest::RawDatabase other(path, /*create=*/true);
             ASSERT_EQ(other.tryExecute("CREATE TABLE settings (name TEXT, data BLOB);"
                                        "INSERT INTO settings VALUES ('TotalCurrency', x'00');"),
                       SQLITE_OK);
         }},
        {"an extra NOT NULL column",
         [](const auto& path) {
             storetest::RawDatabase other(path, /*create=*/true);
             // Reads of key, kind and value would work here. An insert that names only those three
             // fails, because owner has no default.
             ASSERT_EQ(other.tryExecute("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
                                        " kind INTEGER NOT NULL, value, owner TEXT NOT NULL)"),
                       SQLITE_OK);
         }},
        {"a trigger that aborts every write",
         [](const auto& path) {
             // The rows are good and readable, and only an insert fails, so reading alone would
             // not reveal the problem.
             saveProgress(path);
             storetest::RawDatabase other(path);
             ASSERT_EQ(other.tryExecute("CREATE TRIGGER no BEFORE INSERT ON settings"
                                        " BEGIN SELECT RAISE(ABORT, 'no'); END"),
                       SQLITE_OK);
         }},
        {"another program's database",
         [](const auto& path) {
             storetest::RawDatabase other(path, /*create=*/true);
             ASSERT_EQ(other.tryExecute("CREATE TABLE accounts (name TEXT, balance INTEGER);"
                                        "INSERT INTO accounts VALUES ('TotalCurrency', 5)"),
                       SQLITE_OK);
         }},
        {"a header that allows reading only",
         [](const auto& path) {
             saveProgress(path);
             // The read version in byte 19 is left alone, so SQLite can still read the rows but
             // treats the file as read-only.
             std::string bytes = readFile(path);
             bytes[18] = 44;  // the write version; SQLite writes only versions 1 and 2
             writeFile(path, bytes);
         }},
        {"a folder where the index file goes",
         [](const auto& path) {
             saveProgress(path);
             // SQLite keeps the index of its write-ahead log in a file of this name and cannot
             // open a folder as one. The store file itself is unharmed.
             std::filesystem::path shm = path;
             shm += "-shm";
             std::filesystem::create_directory(shm);
         }},
    };
    return cases;
}

TEST(SettingsStoreDamage, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const auto& damage : damages()) {
        SCOPED_TRACE(damage.name);
        testing_support::TemporaryFolder folder;
        const auto path = folder / "settings.db";
        damage.apply(path);
        // Taken before the store opens, as this is what the moved file must still match.
        const std::string damagedBytes = readFile(path);

        auto store = SettingsStore::open(path);
        // The two keys cover both sources of old data: desert0 comes from saveProgress,
        // TotalCurrency from the foreign files.
        EXPECT_FALSE(store->hasKey("desert0"));
        EXPECT_FALSE(store->hasKey("TotalCurrency"));
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files in full.
        EXPECT_TRUE(readFile(folder / "settings.db.damaged-1") == damagedBytes)
            << "moved file changed";
        EXPECT_TRUE(store->savesProgress());

        // The new store works and keeps what it is given.
        store->setInt("TotalCurrency", 77);
        store->commit();
        EXPECT_FALSE(store->hasPendingChanges()) << "a save failed";
        // Closing first gives up the lock, so the next line opens the file as a restarted game
        // would.
        store.reset();
        EXPECT_EQ(SettingsStore::open(path)->getInt("TotalCurrency"), 77);
        EXPECT_TRUE(readFile(folder / "settings.db.damaged-1") == damagedBytes)
            << "moved file changed";
    }
}

TEST(SettingsStoreDamage, EachDamagedFileGetsItsOwnNumberWithItsLog) {
    testing_support::TemporaryFolder folder;
    const auto path = folder / "settings.db";
    const std::vector<std::string> contents = {"first broken file", "second broken file"};
    for (const auto& content : contents) {
        // In the second round this overwrites the good store that the first round left, so the
        // same path breaks twice.
        writeFile(path, content);
        writeFile(folder / "settings.db-wal", "log of the " + content);
        // The temporary store closes at the end of this statement, before the next round replaces
        // its file.
        SettingsStore::open(path)->setInt("Frame", 1);
    }
    EXPECT_EQ(readFile(folder / "settings.db.damaged-1"), contents[0]);
    EXPECT_EQ(readFile(folder / "settings.db.damaged-1-wal"), "log of the " + contents[0]);
    EXPECT_EQ(readFile(folder / "settings.db.damaged-2"), contents[1]);
    EXPECT_EQ(readFile(folder / "settings.db.damaged-2-wal"), "log of the " + contents[1]);
    // Two broken files take numbers 1 and 2; a third would mean a good store had been moved too.
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.db.damaged-3"));
    EXPECT_EQ(SettingsStore::open(path)->getInt("Frame"), 1);
}

TEST(SettingsStoreDamage, AnEmptyFileIsANewStoreNotADamagedOne) {
    testing_support::TemporaryFolder folder;
    const auto path = folder / "settings.db";
    // SQLite takes a file of zero bytes for a new, empty database.
    writeFile(path, "");
    SettingsStore::open(path)->setInt("TotalCurrency", 5);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.db.damaged-1"));
    EXPECT_EQ(SettingsStore::open(path)->getInt("TotalCurrency"), 5);
}

}  // namespace

// The store when its file is not simply there for it: a start killed while it made
// the file, a second copy of the game on the same folder, and a disk that fills up.
// None of these may stop the game from starting or lose committed progress.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "StoreFiles.h"
#include "engine/storage/SettingsStore.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::SettingsStore;
using testing_support::TemporaryFolder;

// Caps the size any file of this process may grow to, as a full disk does, and
// lifts the cap again when it goes.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        previousHandler = signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
        rlimit capped = before;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;
    ~FileSizeCap() { lift(); }
    void lift() {
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit before{};
    sighandler_t previousHandler = SIG_DFL;
};

// Commits until the store has saved everything, as frames do; false if it never does.
bool commitsSucceed(SettingsStore& store) {
    for (int frame = 0; frame < 100 && store.hasPendingChanges(); ++frame) store.commit();
    return !store.hasPendingChanges();
}

// A child process makes the store's file the way a first start does, and dies in the
// middle of a transaction that has already spilled into the file: a hot journal.
void dieWhileCreating(const std::filesystem::path& path) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* raw = nullptr;
        sqlite3_open(path.c_str(), &raw);
        sqlite3_exec(raw,
                     "PRAGMA cache_size = 1;"
                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL COLLATE BINARY,"
                     " kind INTEGER NOT NULL, value) WITHOUT ROWID;"
                     "BEGIN;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                     " WHERE i < 3000) INSERT INTO settings"
                     " SELECT 'k' || i, 2, hex(randomblob(100)) FROM n;",
                     nullptr, nullptr, nullptr);
        _exit(0);  // no commit, no close
    }
    int status = 0;
    waitpid(child, &status, 0);
}

TEST(SettingsStoreStart, AStartKilledWhileMakingTheFileDoesNotStopTheNextOne) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    dieWhileCreating(path);
    ASSERT_TRUE(std::filesystem::exists(folder / "settings.db-journal")) << "no hot journal made";

    auto store = SettingsStore::open(path);
    EXPECT_FALSE(store->hasKey("k1")) << "the unfinished transaction was kept";
    store->setInt("TotalCurrency", 40);
    EXPECT_TRUE(commitsSucceed(*store));
    store.reset();
    EXPECT_EQ(SettingsStore::open(path)->getInt("TotalCurrency"), 40);
}

TEST(SettingsStoreSharing, ASecondCopyReadsTheProgressButNeverWritesOverIt) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    auto first = SettingsStore::open(path);
    first->setInt("TotalCurrency", 100);
    first->commit();

    auto second = SettingsStore::open(path);
    EXPECT_TRUE(first->savesProgress());
    EXPECT_FALSE(second->savesProgress());
    EXPECT_EQ(second->getInt("TotalCurrency"), 100) << "the second copy sees the progress";

    first->setInt("TotalCurrency", 150);
    second->setInt("TotalCurrency", 120);
    first->commit();
    second->commit();
    EXPECT_EQ(second->getInt("TotalCurrency"), 120) << "its own run still counts in memory";
    second.reset();
    first.reset();
    EXPECT_EQ(SettingsStore::open(path)->getInt("TotalCurrency"), 150);

    // The lock goes with the copy that held it.
    auto later = SettingsStore::open(path);
    EXPECT_TRUE(later->savesProgress());
}

TEST(SettingsStoreFullDisk, AFailedSaveKeepsTheProgressAndSavesWhenSpaceReturns) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    auto store = SettingsStore::open(path);
    store->setInt("TotalCurrency", 10);
    ASSERT_TRUE(commitsSucceed(*store));

    FileSizeCap full(std::filesystem::file_size(path) + 4096);
    store->setInt("TotalCurrency", 60);
    store->setString("note", std::string(200000, 'n'));  // more than the cap allows
    store->commit();
    EXPECT_TRUE(store->lastSaveFailed());
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->getInt("TotalCurrency"), 60);
    for (int frame = 0; frame < 50; ++frame) store->commit();
    EXPECT_EQ(store->getInt("TotalCurrency"), 60) << "retries drop nothing";

    full.lift();
    EXPECT_TRUE(commitsSucceed(*store));
    EXPECT_FALSE(store->lastSaveFailed());
    store.reset();
    EXPECT_EQ(SettingsStore::open(path)->getInt("TotalCurrency"), 60);
}

TEST(SettingsStoreFullDisk, TheGameStartsOnAFullDiskWithTheOldProgressReadable) {
    TemporaryFolder folder;
    const auto path = folder / "settings.db";
    {
        auto store = SettingsStore::open(path);
        store->setInt("TotalCurrency", 900);
        store->setInt("desert01", 3);
    }
    FileSizeCap full(0);
    auto store = SettingsStore::open(path);
    EXPECT_EQ(store->getInt("TotalCurrency"), 900);
    EXPECT_EQ(store->getInt("desert01"), 3);
    EXPECT_TRUE(store->savesProgress());
    store->setInt("TotalCurrency", 925);
    store->commit();
    EXPECT_TRUE(store->hasPendingChanges());

    full.lift();
    EXPECT_TRUE(commitsSucceed(*store));
    store.reset();
    auto reopened = SettingsStore::open(path);
    EXPECT_EQ(reopened->getInt("TotalCurrency"), 925);
    EXPECT_EQ(reopened->getInt("desert01"), 3);
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.db.damaged-1"));
}

}  // namespace

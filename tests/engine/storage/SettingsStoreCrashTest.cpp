// A game killed mid-frame: the file must open, be intact, and hold every frame it
// finished committing, each frame's writes all there or none of them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StoreFiles.h"
#include "engine/storage/SettingsStore.h"
#include "support/TemporaryFolder.h"

namespace {

using engine::SettingsStore;

constexpr int kSlots = 8;

std::string slotKey(int slot) { return "Slot" + std::to_string(slot); }
std::string labelFor(int32_t frame) { return "第 " + std::to_string(frame) + " 帧"; }

// The writer's frame loop: it opens the store itself (the connection must not cross a
// fork), continues from the saved frame number, and reports each finished commit.
[[noreturn]] void runWriter(const std::filesystem::path& path, int reportPipe) {
    try {
        auto store = SettingsStore::open(path);
        int32_t frame = store->getInt("Frame");
        for (;;) {
            ++frame;
            store->setInt("Frame", frame);
            for (int slot = 0; slot < kSlots; ++slot) store->setInt(slotKey(slot), frame);
            store->setString("Label", labelFor(frame));
            store->setFloat("Distance", static_cast<float>(frame) * 0.5f);
            store->commit();
            if (store->hasPendingChanges()) _exit(3);
            if (write(reportPipe, &frame, sizeof frame) != sizeof frame) _exit(4);
        }
    } catch (...) {
        _exit(2);
    }
}

struct KilledRun {
    int32_t lastReported = 0;  // last frame whose commit returned before the kill
    bool killedBySignal = false;
};

// Lets the writer finish `frames` commits, kills it at once with SIGKILL, then reads
// the reports it managed to send before dying.
KilledRun killWriterAfter(const std::filesystem::path& path, int frames) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        close(pipeEnds[0]);
        runWriter(path, pipeEnds[1]);
    }
    close(pipeEnds[1]);

    KilledRun run;
    int32_t frame = 0;
    int seen = 0;
    bool killed = false;
    while (read(pipeEnds[0], &frame, sizeof frame) == sizeof frame) {
        run.lastReported = frame;
        if (++seen == frames && !killed) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(pipeEnds[0]);
    if (!killed) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    run.killedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
}

TEST(SettingsStoreCrash, AKilledWriterLeavesAnIntactFileWithEveryFinishedFrame) {
    testing_support::TemporaryFolder folder;
    const auto path = folder / "settings.db";
    // Kill at different points; each round goes on from what the last one saved.
    const std::vector<int> killAfterFrames = {1, 40, 7, 150, 23, 300, 2, 90};
    int32_t savedFrame = 0;
    for (const int frames : killAfterFrames) {
        SCOPED_TRACE("killed after " + std::to_string(frames) + " frames");
        const KilledRun run = killWriterAfter(path, frames);
        ASSERT_TRUE(run.killedBySignal) << "the writer died on its own";
        ASSERT_GE(run.lastReported, savedFrame + frames);

        {
            storetest::RawDatabase disk(path);
            EXPECT_EQ(disk.query("PRAGMA integrity_check"), "ok");
        }

        auto store = SettingsStore::open(path);
        const int32_t frame = store->getInt("Frame", -1);
        // The frame in progress at the kill may or may not have landed; nothing older lost.
        EXPECT_GE(frame, run.lastReported);
        EXPECT_LE(frame, run.lastReported + 1);
        for (int slot = 0; slot < kSlots; ++slot) {
            EXPECT_EQ(store->getInt(slotKey(slot), -1), frame) << slotKey(slot);
        }
        EXPECT_EQ(store->getString("Label"), labelFor(frame));
        EXPECT_EQ(store->getFloat("Distance"), static_cast<float>(frame) * 0.5f);
        savedFrame = frame;
    }
}

}  // namespace

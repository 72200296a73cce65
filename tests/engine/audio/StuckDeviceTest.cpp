// An output device whose open never returns (a sound server that holds a stale
// lock) must not hold the game: it gives up after its time-out and plays silent.
// The wave back-end writing into a FIFO that nobody reads blocks in its open just
// as a stuck server does, for ever.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/Voice.h"
#include "support/TemporaryFolder.h"

namespace {

TEST(StuckDevice, AnOpenThatNeverReturnsLeavesTheGameSilentButPlaying) {
    testing_support::TemporaryFolder folder;
    const std::filesystem::path fifo = folder.path() / "output";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path config = folder.path() / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers = wave\n[wave]\nfile = " << fifo.string() << "\n";
    // OpenAL reads both once, at its first use in the process.
    ASSERT_EQ(::setenv("ALSOFT_CONF", config.c_str(), 1), 0);
    ASSERT_EQ(::setenv("ALSOFT_DRIVERS", "wave", 1), 0);

    engine::AudioSettings settings;
    settings.deviceOpenTimeout = 0.5f;
    engine::AudioSystem audio(settings);
    ASSERT_EQ(audio.mode(), engine::AudioMode::Silent);

    engine::Voice voice(&audio);
    voice.setClip(audio.makeClip("tone", audiotest::sine(300.0, 1.0, 22050, 0.5f), 22050));
    voice.setLoop(true);
    voice.play();
    audio.setVolume(0.5f);
    audio.renderSeconds(2.0f);
    EXPECT_TRUE(voice.isPlaying());
    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    // The open stays blocked in its thread; the process still ends normally.
}

}  // namespace

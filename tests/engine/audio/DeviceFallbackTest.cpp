// A machine whose OpenAL finds no output at all must still run the game: the
// default device falls back to silent play, where sounds keep their timing.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/Voice.h"

namespace {

TEST(DeviceFallback, NoOutputDeviceMeansSilentPlayThatKeepsTime) {
    // OpenAL reads its driver list once, at its first use in the process.
    ASSERT_EQ(::setenv("ALSOFT_DRIVERS", "no-such-driver", 1), 0);
    engine::AudioSystem audio;
    ASSERT_EQ(audio.mode(), engine::AudioMode::Silent);

    engine::Voice voice(&audio);
    voice.setClip(audio.makeClip("tone", audiotest::sine(300.0, 1.0, 22050, 0.5f), 22050));
    voice.play();
    audio.renderSeconds(0.5f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_TRUE(audio.lastMix().samples.empty()) << "nothing is mixed that nobody hears";
    audio.renderSeconds(0.6f);
    EXPECT_FALSE(voice.isPlaying()) << "a one-second clip has ended";
}

}  // namespace

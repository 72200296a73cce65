// The clip cache: files load once, and a clip that cannot load is logged once and
// plays nothing instead of stopping the game.

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/Voice.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Collects what the game logs while it lives.
class LogCapture {
public:
    // Keeping the old logger in a shared pointer holds it alive while the capture stands in for
    // it.
    LogCapture() : previous(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(text);
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    // The sink writes into this object's own text stream by reference, so the old logger has to be
    // back before the members are destroyed.
    ~LogCapture() { spdlog::set_default_logger(previous); }
    int count(const std::string& word) const {
        const std::string all = text.str();
        int found = 0;
        // The search resumes one character further on, so overlapping matches count too: "aa" is
        // found twice in "aaa".
        for (size_t at = all.find(word); at != std::string::npos; at = all.find(word, at + 1)) {
            ++found;
        }
        return found;
    }

private:
    std::ostringstream text;
    std::shared_ptr<spdlog::logger> previous;
};

class ClipCache : public ::testing::Test {
protected:
    // Only the settings are prepared here. Each test creates its own AudioSystem once its files
    // are written, and so starts with an empty cache.
    void SetUp() override {
        settings.mode = engine::AudioMode::Loopback;
        settings.clipFolder = folder.path();
    }

    void writeFile(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before anything reads it.
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    testing_support::TemporaryFolder folder;
    engine::AudioSettings settings;
};

TEST_F(ClipCache, LoadsAFileOnceAndSharesIt) {
    const auto tone = audiotest::sine(500.0, 0.25, 11025, 0.5f);
    ASSERT_EQ(engine::writeWav16(folder / "beep.wav", tone, 11025, 1), "");
    engine::AudioSystem audio(settings);

    const auto first = audio.clip("beep");
    EXPECT_EQ(first->frames(), int64_t(tone.size()));
    EXPECT_EQ(first->sampleRate(), 11025);
    // 0.25 s at 11025 Hz is 2756.25 samples, cut to 2756, which last 0.24998 s; hence the
    // tolerance.
    EXPECT_NEAR(first->seconds(), 0.25f, 1e-4f);
    // With the file gone, only the cache can still supply the clip.
    fs::remove(folder / "beep.wav");
    EXPECT_EQ(audio.clip("beep"), first) << "the second lookup must not touch the disk";
}

TEST_F(ClipCache, UnusableClipsAreLoggedOnceAndPlayNothing) {
    writeFile("garbage.wav", "RIFF this is not a sound file at all");
    // The length of 16 is needed because the text contains zero bytes; without it the string would
    // end after five characters. The file stops right after the "fmt " tag.
    writeFile("headeronly.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
    // A well-formed file with no samples: writing it succeeds, yet it must count as unusable.
    ASSERT_EQ(engine::writeWav16(folder / "nothing.wav", {}, 22050, 1), "");
    const char* names[] = {"missing", "garbage",          "headeronly",
                           "nothing", "../clips/missing", "sub\\name"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Created before the audio system, so whatever that logs from start to end is captured.
        LogCapture log;
        engine::AudioSystem audio(settings);
        const auto clip = audio.clip(name);
        // The second lookup must add no log line, so the failure has to be remembered as well.
        audio.clip(name);
        EXPECT_TRUE(clip->empty());
        // The quotes tie the match to the whole name as it was asked for.
        EXPECT_EQ(log.count(std::string("'") + name + "'"), 1);

        engine::Voice voice(&audio);
        voice.setClip(clip);
        voice.play();
        voice.playOneShot(clip, 1.0f);
        audio.renderSeconds(0.2f);
        EXPECT_FALSE(voice.isSounding());
        EXPECT_EQ(audiotest::peak(audio.lastMix().samples), 0.0f);
    }
}

TEST_F(ClipCache, AnEmptyNameIsNoClipAndNoComplaint) {
    LogCapture log;
    engine::AudioSystem audio(settings);
    EXPECT_TRUE(audio.clip("")->empty());
    EXPECT_EQ(log.count("audio"), 0);
}

TEST_F(ClipCache, StereoFilesKeepTheirLength) {
    std::vector<float> stereo;
    // Each sample is written twice, the second time negated, giving 11025 frames from 22050
    // values. Taking values for frames would make the clip last 1 s instead of 0.5 s.
    for (float sample : audiotest::sine(300.0, 0.5, 22050, 0.4f)) {
        stereo.push_back(sample);
        stereo.push_back(-sample);
    }
    ASSERT_EQ(engine::writeWav16(folder / "wide.wav", stereo, 22050, 2), "");
    engine::AudioSystem audio(settings);
    const auto clip = audio.clip("wide");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->seconds(), 0.5f, 1e-3f);
}

}  // namespace

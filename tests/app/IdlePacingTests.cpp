// The menu's pacing when nobody touches the window, and what a headless run loads.

#include <gtest/gtest.h>

#include <chrono>

#include "app/IdlePacing.h"
#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/SharedLibrary.h"
#include "support/TemporaryFolder.h"

namespace {

using Clock = app::IdlePacing::Clock;

// Turns plain seconds into a time point counted from the clock's epoch. The tests hand these
// made-up times to the pacing, so ten seconds of menu pass without any real waiting.
Clock::time_point at(double seconds) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

// Frames at 60 a second; which of them are drawn, counted per stretch.
struct Stretch {
    const char* what;
    double from, to;
    bool acting;
    int drawn;  // frames drawn in [from, to)
};

TEST(IdlePacing, DrawsEveryFrameWhilePlayedAndAFewOnceLeftAlone) {
    app::IdlePacing pacing;
    // One pacing object sees the stretches in this order, so each starts in the state the one
    // before it left. The third starts half a frame past 4 s, which keeps its frame times off the
    // whole seconds.
    const Stretch stretches[] = {
        {"the player clicks about", 0.0, 1.0, true, 60},
        {"first seconds left alone: still every frame", 1.0, 3.9, false, 174},
        {"left alone: one frame a second", 4.0 + 1.0 / 120.0, 10.0, false, 6},
        {"a click draws that very frame, and every one after", 10.0, 10.5, true, 30},
    };
    for (const Stretch& stretch : stretches) {
        int drawn = 0;
        // The 1e-9 keeps rounding from letting in a frame at the excluded end: from 1.0 to 3.9,
        // frame 174 falls on 3.9 and must not count.
        for (int frame = 0; stretch.from + frame / 60.0 < stretch.to - 1e-9; ++frame) {
            const Clock::time_point now = at(stretch.from + frame / 60.0);
            drawn += pacing.drawFrame(now, stretch.acting) ? 1 : 0;
        }
        EXPECT_EQ(drawn, stretch.drawn) << stretch.what;
    }
}

TEST(IdlePacing, SleepsOnlyWhileLeftAlone) {
    app::IdlePacing pacing;
    pacing.drawFrame(at(0.0), true);
    EXPECT_EQ(pacing.waitAfterFrame(at(0.0), at(0.001)), 0.0);
    // Five seconds after the last action the idle rate applies, and the 0.01 s the frame took
    // comes off the wait: at one frame a second, 0.99 s is left.
    pacing.drawFrame(at(5.0), false);
    EXPECT_NEAR(pacing.waitAfterFrame(at(5.0), at(5.01)),
                1.0 / app::IdlePacing::kIdleFrameRate - 0.01, 1e-9);
}

TEST(HeadlessRun, LoadsNoWindowSoundOrDecoderLibrary) {
    testing_support::TemporaryFolder data;
    app::Options options;
    options.headless = true;
    options.scene = "desert01";
    options.frames = 5;
    options.dataDir = data.path();
    options.assets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";
    {
        // The program runs inside the test's own process, not as a child, so the loaded libraries
        // can be asked about afterwards.
        app::Program program(options);
        ASSERT_EQ(program.run(), 0);
    }
    for (const char* library : {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libopenal.so.1",
                                "libsndfile.so.1", "libGL.so.1", "libEGL.so.1", "libX11.so.6",
                                "libpulse.so.0", "libasound.so.2", "libjack.so.0"})
        EXPECT_FALSE(engine::SharedLibrary::isLoaded(library)) << library;
}

}  // namespace

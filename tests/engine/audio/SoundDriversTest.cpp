// The back-end list handed to OpenAL before its first call: nothing that reaches a
// sound server for the memory mixer, never JACK for a window, and never a list that
// lets OpenAL go on to try every other back-end by itself.

#include <gtest/gtest.h>

#include "engine/audio/SoundDrivers.h"

namespace {

TEST(SoundDrivers, OnlyNamedOutputsWithoutJackEverStart) {
    struct Case {
        bool memoryMixerOnly;
        std::optional<std::string_view> given;
        const char* used;
    };
    const Case cases[] = {
        {true, std::nullopt, "null"},
        {true, "jack,pulse", "null"},
        {false, std::nullopt, "pulse,alsa"},
        {false, "", "pulse,alsa"},
        {false, "null", "null"},
        {false, "jack", "pulse,alsa"},
        {false, "pulse,jack,alsa", "pulse,alsa"},
        // A trailing comma or an exclusion means "and every other back-end".
        {false, "alsa,", "alsa"},
        {false, "-oss", "pulse,alsa"},
        {false, " pulse , wave ", "pulse,wave"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::soundDriversFor(c.memoryMixerOnly, c.given), c.used)
            << (c.memoryMixerOnly ? "memory mixer, " : "window, ")
            << (c.given ? std::string(*c.given) : "(unset)");
    }
}

}  // namespace

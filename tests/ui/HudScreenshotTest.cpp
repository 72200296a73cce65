// The game drawn under an X server with a level's HUD up: the readouts and the
// pedals are on screen where the interface puts them, at a phone-like and a small
// screen size.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "support/ProgramRun.h"
#include "ui/HudWorld.h"

namespace hud_testing {
namespace {

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Share of the pixels of a rectangle (pixels from the top-left) that pass `test`.
    float share(float left, float top, float across, float down,
                const std::function<bool(int r, int g, int b)>& test) const {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(top); y < static_cast<int>(top + down); ++y) {
            for (int x = static_cast<int>(left); x < static_cast<int>(left + across); ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const unsigned char* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
                ++total;
                hits += test(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
    }
};

Pixels readPng(const std::filesystem::path& file) {
    Pixels pixels;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &pixels.width, &pixels.height, &channels, 3);
    if (data == nullptr) return pixels;
    pixels.rgb.assign(data, data + static_cast<size_t>(pixels.width * pixels.height * 3));
    stbi_image_free(data);
    return pixels;
}

bool nearWhite(int r, int g, int b) { return r > 225 && g > 225 && b > 225; }
bool darkChip(int r, int g, int b) { return r < 90 && g < 100 && b < 130 && b > r; }
bool green(int r, int g, int b) { return g > r + 40 && g > b + 30; }
bool red(int r, int g, int b) { return r > g + 50 && r > b + 50; }

TEST(HudScreenshot, TheReadoutsAndThePedalsAreOnScreenAtBothSizes) {
    TemporaryFolder folder;
    const std::filesystem::path assets = linkAssets(folder.path());
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{800, 480}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        const std::filesystem::path shot = folder.path() / ("hud_" + size + ".png");
        // Five seconds of game time: past the count-down, which hides the HUD.
        testing_support::ProgramCall call;
        call.wrapper = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
        call.environment = testing_support::keepGlDriverLoaded();
        call.arguments = {"--headless",
                          "--scene",
                          "desert05",
                          "--frames",
                          "150",
                          "--assets",
                          assets,
                          "--data-dir",
                          folder / "data",
                          "--width",
                          std::to_string(width),
                          "--height",
                          std::to_string(height),
                          "--screenshot",
                          shot};
        const testing_support::ProgramRun run = testing_support::runProgram(call);
        ASSERT_EQ(run.status, 0) << run.err;
        const Pixels image = readPng(shot);
        ASSERT_EQ(image.width, width);
        ASSERT_EQ(image.height, height);
        const float s =
            static_cast<float>(height) / 720.0f;  // the interface scales with the height
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);

        // Score, coin and distance chips down the top-left corner, each with light figures.
        for (float top : {20.0f, 92.0f, 164.0f}) {
            EXPECT_GT(image.share(24 * s, top * s, 240 * s, 62 * s, darkChip), 0.5f)
                << size << " chip at " << top;
            EXPECT_GT(image.share(140 * s, top * s, 110 * s, 62 * s, nearWhite), 0.01f)
                << size << " figure at " << top;
        }
        // Throttle (green) and brake (red) pedals in the bottom-right corner.
        EXPECT_GT(image.share(w - 190 * s, h - 220 * s, 160 * s, 190 * s, green), 0.5f) << size;
        EXPECT_GT(image.share(w - 360 * s, h - 180 * s, 150 * s, 150 * s, red), 0.5f) << size;
        // Tilt buttons in the bottom-left corner, each with its white arrow.
        for (float left : {30.0f, 200.0f})
            EXPECT_GT(image.share(left * s, h - 180 * s, 150 * s, 150 * s, nearWhite), 0.05f)
                << size << " tilt at " << left;
    }
}

}  // namespace
}  // namespace hud_testing

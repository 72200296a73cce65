// Pictures of a course drawn from a camera pose given on the command line (the
// level thumbnails): the pose decides what is in the frame, and the interface is
// left out of it.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

namespace {

using testing_support::ProgramCall;
using testing_support::ProgramRun;
using testing_support::TemporaryFolder;

struct Rgb {
    int r, g, b;
};

struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    Rgb at(int x, int y) const {
        const unsigned char* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    }
};

Frame readPng(const std::filesystem::path& file) {
    Frame frame;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &frame.width, &frame.height, &channels, 3);
    if (data == nullptr) return frame;
    frame.rgb.assign(data, data + static_cast<size_t>(frame.width) * frame.height * 3);
    stbi_image_free(data);
    return frame;
}

// Share of the pixels of the frame's top half that pass `test`.
float topShare(const Frame& frame, const std::function<bool(Rgb)>& test) {
    int hits = 0, total = 0;
    for (int y = 0; y < frame.height / 2; ++y) {
        for (int x = 0; x < frame.width; ++x, ++total) hits += test(frame.at(x, y)) ? 1 : 0;
    }
    return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// Share of the frame's pixels in the gold of the splash's title, which nothing of the
// 3D world is drawn in (the sky holds blues and cloud whites).
float goldShare(const Frame& frame) {
    int gold = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rgb p = frame.at(x, y);
            gold += (p.r > 200 && p.g > 150 && p.g < 230 && p.b < 110) ? 1 : 0;
        }
    }
    const int total = frame.width * frame.height;
    return total > 0 ? static_cast<float>(gold) / static_cast<float>(total) : 0.0f;
}

ProgramRun draw(const TemporaryFolder& folder, const std::string& scene,
                const std::vector<std::string>& pose, const std::filesystem::path& shot) {
    ProgramCall call;
    call.environment = testing_support::keepGlDriverLoaded();
    call.environment.push_back("SDL_VIDEODRIVER=offscreen");
    call.arguments = {"--headless", "--scene",       scene,     "--frames", "30",
                      "--data-dir", folder / "data", "--width", "320",      "--height",
                      "180",        "--screenshot",  shot};
    call.arguments.insert(call.arguments.end(), pose.begin(), pose.end());
    return testing_support::runProgram(call);
}

bool sand(Rgb p) { return p.r > p.b + 40; }
// The sky's blue or a cloud's white: anything but the ground's warm colours.
bool sky(Rgb p) { return !sand(p); }

TEST(CameraPose, ThePoseDecidesWhatTheFrameShows) {
    struct Case {
        const char* name;
        const char* pose;
        std::function<bool(Rgb)> topHalf;
    };
    const Case cases[] = {
        {"looking up into the sky", "40,2,-20,-89,0", sky},
        {"looking down onto the road", "40,12,0,89,0,40", sand},
    };
    TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path shot = folder / "pose.png";
        const ProgramRun run = draw(folder, "desert01", {"--camera-pose", c.pose}, shot);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_GT(topShare(readPng(shot), c.topHalf), 0.8f);
    }
}

TEST(CameraPose, TheInterfaceIsLeftOutOfTheFrame) {
    TemporaryFolder folder;
    // The splash's gold title lies over its sky; looking up, only the sky is left.
    const ProgramRun shown = draw(folder, "splash", {}, folder / "shown.png");
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_GT(goldShare(readPng(folder / "shown.png")), 0.005f) << "the splash draws its title";
    const ProgramRun posed =
        draw(folder, "splash", {"--camera-pose", "0,50,-20,-89,0"}, folder / "posed.png");
    ASSERT_EQ(posed.status, 0) << posed.err;
    EXPECT_EQ(goldShare(readPng(folder / "posed.png")), 0.0f);
}

TEST(CameraPose, APoseThatIsNotFiveOrSixNumbersIsRefused) {
    TemporaryFolder folder;
    for (const char* pose : {"1,2,3", "1,2,3,4,5,6,7", "1,2,3,4,five", "1,2,3,4,5x", ""}) {
        SCOPED_TRACE(pose);
        const ProgramRun run =
            draw(folder, "desert01", {"--camera-pose", pose}, folder / "refused.png");
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("--camera-pose"), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "refused.png"));
    }
}

}  // namespace

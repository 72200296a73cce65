#pragma once
// The screen as the game's display settings see it: the window's size, the
// resolution the game renders at inside the window (scaled up to fill it), the
// quality level and the frame-rate target. The program connects the renderer and
// the window; without them (a headless run, a test) the settings are only kept.

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace engine {

class Display {
public:
    struct Outputs {
        std::function<void(int, int)> resolution;  // pixels; 0 x 0 follows the window
        std::function<void(int)> quality;          // 0 low, 1 medium, 2 high
        std::function<void(int)> frameRate;        // frames per second
    };

    // The window's drawable size, pixels; the program tells it at start and on resizes.
    void setWindowSize(int width, int height) {
        windowW = width;
        windowH = height;
    }
    // The window took a new size (the player resized it, or full screen came or
    // went). A set resolution keeps its share of the window's pixels and takes the
    // window's new shape, so the frame is never stretched to fit.
    void resizeWindow(int width, int height) {
        if (width <= 0 || height <= 0 || (width == windowW && height == windowH)) return;
        const bool followsWindow = renderW <= 0 || renderH <= 0 || windowW <= 0 || windowH <= 0;
        const double share =
            followsWindow ? 1.0
                          : std::sqrt(double(renderW) * renderH / (double(windowW) * windowH));
        windowW = width;
        windowH = height;
        if (followsWindow) return;
        setResolution(std::max(1, int(std::lround(width * share))),
                      std::max(1, int(std::lround(height * share))));
    }
    int windowWidth() const { return windowW; }
    int windowHeight() const { return windowH; }

    // The resolution the game renders at, pixels.
    void setResolution(int width, int height) {
        renderW = width;
        renderH = height;
        if (outputs.resolution) outputs.resolution(width, height);
    }
    // The screen the game draws, pixels: the set resolution, else the window's size.
    int width() const { return renderW > 0 ? renderW : windowW; }
    int height() const { return renderH > 0 ? renderH : windowH; }

    // The quality a window of this many pixels gets until the player chooses one: up
    // to 1280 x 720 what a machine without a graphics card draws smoothly, the top
    // quality above, where only a graphics card drives that many pixels anyway.
    static int qualityFor(int width, int height) {
        return double(width) * height <= 1280.0 * 720.0 ? kPlainQuality : kTopQuality;
    }
    static constexpr int kPlainQuality = 0, kTopQuality = 2;

    void setQuality(int level) {
        qualityLevel = level;
        if (outputs.quality) outputs.quality(level);
    }
    int quality() const { return qualityLevel; }

    // Frames per second to pace to; 0 until someone asks.
    void setTargetFrameRate(int framesPerSecond) {
        frameRate = framesPerSecond;
        if (outputs.frameRate) outputs.frameRate(framesPerSecond);
    }
    int targetFrameRate() const { return frameRate; }

    // What carries the settings out to the renderer and the window; {} disconnects.
    void connect(Outputs to) { outputs = std::move(to); }

private:
    int windowW = 1280, windowH = 720;
    int renderW = 0, renderH = 0;
    int qualityLevel = 2;
    int frameRate = 0;
    Outputs outputs;
};

}  // namespace engine

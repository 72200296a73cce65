#pragma once
// A small headless window and renderer for pixel tests (Mesa through SDL's
// offscreen driver), plus helpers that count pixels in screen regions.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine::testing {

inline WindowSettings smallHeadlessWindow() {
    WindowSettings settings;
    settings.width = 320;
    settings.height = 180;
    settings.headless = true;
    settings.vsync = false;
    return settings;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Window>(smallHeadlessWindow());
        renderer = std::make_unique<Renderer>(*window);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    // Share of the pixels of a region (fractions of the image, top-left origin) that
    // satisfy `test`.
    static float share(const RgbaImage& image, float x0, float y0, float x1, float y1,
                       const std::function<bool(const Color&)>& test) {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height);
             ++y) {
            for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width);
                 ++x) {
                ++total;
                hits += test(image.at(x, y)) ? 1 : 0;
            }
        }
        return total ? static_cast<float>(hits) / total : 0.0f;
    }

    static bool isRed(const Color& c) { return c.r > 0.3f && c.g < 0.1f && c.b < 0.1f; }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

}  // namespace engine::testing

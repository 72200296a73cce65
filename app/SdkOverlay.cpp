#include "app/SdkOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/SimulatedHost.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Renderer.h"

namespace app {

void SdkOverlay::frameStart() {
    const engine::Input* input = world.services().input;
    if (input != nullptr && input->pointerDown() && host.fullScreenAd()) host.closeCurrentAd();
}

void SdkOverlay::render() {
    engine::Renderer* renderer = world.services().renderer;
    if (renderer == nullptr) return;
    engine::Draw2D& draw = renderer->draw2D();
    const float width = static_cast<float>(renderer->screenWidth());
    const float height = static_cast<float>(renderer->screenHeight());
    const float unit = height / 720.0f;  // the layout is made for a 720 pixel high screen

    engine::TextStyle label;
    label.align = engine::TextAlign::Center;
    label.color = {1, 1, 1, 1};

    for (const engine::SimulatedHost::ScreenAd& ad : host.standingAds()) {
        if (ad.kind != "banner") continue;
        const engine::Rect strip{width * 0.25f, height - 64 * unit, width * 0.5f, 56 * unit};
        draw.roundedRect(strip, 8 * unit, {0.95f, 0.95f, 0.97f, 0.92f});
        label.size = 22 * unit;
        label.color = {0.15f, 0.15f, 0.2f, 1};
        draw.text("广告 banner: " + ad.placement, strip, label);
    }

    if (auto ad = host.fullScreenAd()) {
        draw.rect({0, 0, width, height}, {0.02f, 0.02f, 0.05f, 0.88f});
        const engine::Rect panel{width / 2 - 300 * unit, height / 2 - 170 * unit, 600 * unit,
                                 340 * unit};
        draw.roundedRect(panel, 18 * unit, {0.96f, 0.96f, 0.98f, 1});
        label.color = {0.1f, 0.1f, 0.15f, 1};
        label.size = 40 * unit;
        draw.text("广告", {panel.x, panel.y + 30 * unit, panel.width, 60 * unit}, label);
        label.size = 26 * unit;
        draw.text(ad->kind + ": " + ad->placement,
                  {panel.x, panel.y + 120 * unit, panel.width, 40 * unit}, label);
        if (ad->remainingSeconds > 0.0f) {
            draw.text(std::to_string(static_cast<int>(std::ceil(ad->remainingSeconds))) + " s",
                      {panel.x, panel.y + 180 * unit, panel.width, 40 * unit}, label);
        }
        label.size = 22 * unit;
        label.color = {0.4f, 0.4f, 0.45f, 1};
        draw.text("点击关闭", {panel.x, panel.y + 260 * unit, panel.width, 40 * unit}, label);
    }

    if (auto toast = host.toast()) {
        label.size = 26 * unit;
        label.color = {1, 1, 1, 1};
        const float textWidth = draw.measureText(toast->text, label.size).x + 60 * unit;
        const engine::Rect box{width / 2 - textWidth / 2, height - 150 * unit, textWidth,
                               56 * unit};
        draw.roundedRect(box, 28 * unit, {0.1f, 0.1f, 0.12f, 0.85f});
        draw.text(toast->text, box, label);
    }
}

}  // namespace app

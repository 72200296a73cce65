/*
 * Draws the simulated host's ads, toast and quit question over the game and takes the input meant
 * for them. One layout, computed from the screen size, serves both drawing and hit testing, so a
 * button is pressed where it is seen. The overlay registers itself as the input's capture for its
 * lifetime. What is showing is asked of the host at each event and each draw; the overlay itself
 * only remembers a press it has taken until that press is released.
 */
#include "app/SdkOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/SimulatedHost.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Interface.h"

namespace app {

namespace {

using Type = engine::InputEvent::Type;

// With 0.25 seconds left a toast is drawn at 0.25 / 0.5 = half strength; above 0.5 seconds the
// clamp holds it at full strength.
constexpr float kToastFadeSeconds = 0.5f;

// The left and top edges count as inside, the right and bottom ones do not, so a rectangle of zero
// width contains no point.
bool contains(const engine::Rect& r, engine::Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// Centres across only; `down` is the distance from the outer rectangle's top edge.
engine::Rect centredIn(const engine::Rect& outer, float width, float height, float down) {
    return {outer.x + (outer.width - width) / 2, outer.y + down, width, height};
}

}  // namespace

OverlayLayout OverlayLayout::forScreen(engine::Vec2 screen) {
    // The game's screens are made for a 720 unit high screen and keep their
    // controls in the corners: the tilt pedals end 350 units from the left
    // edge, the brake begins 360 units from the right one.
    const float unit = screen.y / 720.0f;
    const float cornerControls = 380 * unit;
    OverlayLayout layout;
    // Keeps 380 units free on both sides. At 1280x720 there are 520 units between them, so the
    // banner gets its full 480, from x 400 to 880. At 960x720 it shrinks to 200, and at 720x720
    // the difference is negative and becomes 0, which render() takes as no banner.
    const float bannerWidth = std::clamp(screen.x - 2 * cornerControls, 0.0f, 480 * unit);
    layout.banner = {(screen.x - bannerWidth) / 2, screen.y - 64 * unit, bannerWidth, 56 * unit};
    // Beside the readouts at the top left: the level buttons of the menus reach
    // the left edge on narrow screens, and the pause button holds the top right.
    layout.floatIcon = {280 * unit, 20 * unit, 64 * unit, 64 * unit};
    layout.fullScreenAd = {screen.x / 2 - 300 * unit, screen.y / 2 - 170 * unit, 600 * unit,
                           340 * unit};
    layout.quitPanel = {screen.x / 2 - 260 * unit, screen.y / 2 - 140 * unit, 520 * unit,
                        280 * unit};
    const engine::Rect& panel = layout.quitPanel;
    // On the 520 unit panel this button spans 40 to 240 and the other 280 to 480, so they never
    // overlap and one press gives at most one answer.
    layout.quitYes = {panel.x + 40 * unit, panel.y + 170 * unit, 200 * unit, 72 * unit};
    layout.quitNo = {panel.x + panel.width - 240 * unit, panel.y + 170 * unit, 200 * unit,
                     72 * unit};
    // Above the pedals and the banner, where a line read in passing hides nothing pressed.
    layout.toastBand = {0, screen.y - 150 * unit, screen.x, 56 * unit};
    layout.toastTextSize = 26 * unit;
    return layout;
}

SdkOverlay::SdkOverlay(engine::World& shown, engine::SimulatedHost& sdk) : world(shown), host(sdk) {
    if (engine::Input* input = world.services().input) input->setCapture(this);
}

SdkOverlay::~SdkOverlay() {
    engine::Input* input = world.services().input;
    // Another capture may have been set since, and that one must stay. The world's services are
    // read here, so the world has to outlive the overlay.
    if (input != nullptr && input->capture() == this) input->setCapture(nullptr);
}

engine::Vec2 SdkOverlay::screenSize() const {
    if (const engine::Renderer* renderer = world.services().renderer) {
        return {static_cast<float>(renderer->screenWidth()),
                static_cast<float>(renderer->screenHeight())};
    }
    if (const engine::Interface* ui = world.services().ui) return ui->screenSize();
    // Without a renderer or an interface, this size makes one layout unit one pixel.
    return {1280.0f, 720.0f};
}

bool SdkOverlay::capture(const engine::InputEvent& event) {
    // The press may already have closed what it hit, so the rest of the gesture is held back here
    // before the host is asked. Otherwise the game would get a release for a press it never saw.
    if (pressTaken && (event.type == Type::PointerMove || event.type == Type::PointerUp)) {
        if (event.type == Type::PointerUp) pressTaken = false;
        return true;
    }
    // The question comes before the ad because render() draws it on top.
    if (host.quitQuestionShown()) return answerQuitQuestion(event);
    if (host.fullScreenAd()) return closeAd(event);
    return false;
}

bool SdkOverlay::answerQuitQuestion(const engine::InputEvent& event) {
    if (event.type == Type::PointerDown) {
        // Set for a press anywhere, also beside the buttons: such a press is swallowed but leaves
        // the question open.
        pressTaken = true;
        const OverlayLayout layout = OverlayLayout::forScreen(screenSize());
        if (contains(layout.quitYes, event.position)) host.answerQuitQuestion(true);
        if (contains(layout.quitNo, event.position)) host.answerQuitQuestion(false);
        return true;
    }
    if (event.type == Type::KeyDown && event.key == engine::Key::Escape) {
        host.answerQuitQuestion(false);
        return true;
    }
    if (event.type == Type::KeyDown && event.key == engine::Key::Enter) {
        host.answerQuitQuestion(true);
        return true;
    }
    return false;
}

bool SdkOverlay::closeAd(const engine::InputEvent& event) {
    const bool press = event.type == Type::PointerDown;
    const bool back = event.type == Type::KeyDown &&
                      (event.key == engine::Key::Escape || event.key == engine::Key::Enter);
    if (!press && !back) return false;
    // A key press brings no pointer release, so setting the flag for one would swallow the moves
    // and the release of a later, unrelated pointer gesture.
    if (press) pressTaken = true;
    host.closeCurrentAd();
    return true;
}

// Later blocks cover earlier ones: standing ads, full-screen ad, toast, quit question. They share
// one label style, so each sets the size and colour it needs before drawing text and relies on
// nothing left by the block before.
void SdkOverlay::render() {
    engine::Renderer* renderer = world.services().renderer;
    if (renderer == nullptr) return;
    engine::Draw2D& draw = renderer->draw2D();
    const engine::Vec2 screen = screenSize();
    const OverlayLayout layout = OverlayLayout::forScreen(screen);
    const float unit = screen.y / 720.0f;

    engine::TextStyle label;
    label.align = engine::TextAlign::Center;
    label.color = {1, 1, 1, 1};

    for (const engine::SimulatedHost::ScreenAd& ad : host.standingAds()) {
        if (ad.kind == "banner" && layout.banner.width > 0) {
            draw.roundedRect(layout.banner, 8 * unit, {0.95f, 0.95f, 0.97f, 0.92f});
            label.size = 22 * unit;
            label.color = {0.15f, 0.15f, 0.2f, 1};
            draw.text("广告 banner: " + ad.placement, layout.banner, label);
        } else if (ad.kind == "float icon") {
            const engine::Rect& icon = layout.floatIcon;
            draw.roundedRect(icon, 18 * unit, {1.0f, 0.62f, 0.1f, 0.95f});
            label.color = {1, 1, 1, 1};
            label.size = 24 * unit;
            draw.text("广告", {icon.x, icon.y + 6 * unit, icon.width, 30 * unit}, label);
            label.size = 15 * unit;
            draw.text(ad.placement, {icon.x, icon.y + 36 * unit, icon.width, 22 * unit}, label);
        }
    }

    if (auto ad = host.fullScreenAd()) {
        draw.rect({0, 0, screen.x, screen.y}, {0.02f, 0.02f, 0.05f, 0.88f});
        const engine::Rect& panel = layout.fullScreenAd;
        draw.roundedRect(panel, 18 * unit, {0.96f, 0.96f, 0.98f, 1});
        label.color = {0.1f, 0.1f, 0.15f, 1};
        label.size = 40 * unit;
        draw.text("广告", centredIn(panel, panel.width, 60 * unit, 30 * unit), label);
        label.size = 26 * unit;
        draw.text(ad->kind + ": " + ad->placement,
                  centredIn(panel, panel.width, 40 * unit, 120 * unit), label);
        if (ad->remainingSeconds > 0.0f) {
            // Rounded up, so 2.3 seconds reads "3 s" and the last fraction "1 s"; a zero is never
            // shown.
            draw.text(std::to_string(static_cast<int>(std::ceil(ad->remainingSeconds))) + " s",
                      centredIn(panel, panel.width, 40 * unit, 180 * unit), label);
        }
        label.size = 22 * unit;
        label.color = {0.4f, 0.4f, 0.45f, 1};
        draw.text("点击关闭", centredIn(panel, panel.width, 40 * unit, 260 * unit), label);
    }

    if (auto toast = host.toast()) {
        // It fades out over its last moments rather than vanishing mid-read.
        const float shown = std::clamp(toast->remainingSeconds / kToastFadeSeconds, 0.0f, 1.0f);
        label.size = layout.toastTextSize;
        label.color = {1, 1, 1, shown};
        const engine::Rect& band = layout.toastBand;
        // The box follows the text with 30 units to spare on each side, but is never wider than
        // the band, which is the screen's width.
        const float boxWidth =
            std::min(draw.measureText(toast->text, label.size).x + 60 * unit, band.width);
        const engine::Rect box = centredIn(band, boxWidth, band.height, 0);
        draw.roundedRect(box, 28 * unit, {0.1f, 0.1f, 0.12f, 0.85f * shown});
        draw.text(toast->text, box, label);
    }

    if (host.quitQuestionShown()) {
        draw.rect({0, 0, screen.x, screen.y}, {0.02f, 0.02f, 0.05f, 0.6f});
        const engine::Rect& panel = layout.quitPanel;
        draw.roundedRect(panel, 18 * unit, {0.96f, 0.96f, 0.98f, 1});
        label.color = {0.1f, 0.1f, 0.15f, 1};
        label.size = 40 * unit;
        draw.text("退出游戏?", centredIn(panel, panel.width, 60 * unit, 50 * unit), label);
        label.size = 30 * unit;
        draw.roundedRect(layout.quitYes, 14 * unit, {0.85f, 0.3f, 0.25f, 1});
        draw.roundedRect(layout.quitNo, 14 * unit, {0.25f, 0.55f, 0.9f, 1});
        label.color = {1, 1, 1, 1};
        draw.text("是", layout.quitYes, label);
        draw.text("否", layout.quitNo, label);
    }
}

}  // namespace app

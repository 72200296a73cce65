// Every screen at the window sizes players use, landscape and portrait: the real
// in-level interface with each of its panels, the real menu and splash. Controls
// stay apart and in the bottom corners for the thumbs, nothing that can be
// pressed or read leaves the screen, and text stays large enough to read.

#include <string>
#include <vector>

#include "core/ZorEvents.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/AxisButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/HudWorld.h"

namespace hud_testing {
namespace {

struct ScreenSize {
    int width, height;
};

constexpr ScreenSize kSizes[] = {{800, 480}, {1280, 720}, {1920, 1080}, {720, 1280}};

// Smallest text, in pixels, that a player reads at arm's length on a phone.
constexpr float kReadablePixels = 14.0f;

std::string named(const ScreenSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string describe(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           " x " + std::to_string(r.height) + ")";
}

bool inside(const engine::Rect& r, const ScreenSize& screen) {
    constexpr float slack = 0.5f;  // rounding of the scale
    return r.x >= -slack && r.y >= -slack && r.x + r.width <= screen.width + slack &&
           r.y + r.height <= screen.height + slack;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Something laid out this frame that a player presses or reads.
struct Shown {
    std::string path;
    engine::Rect rect;
    bool pressable = false;
    float textPixels = 0.0f;  // 0 when it holds no text
};

class ScreenSizes : public HudWorld {
protected:
    // The HUD world registers the menu types too (the interface template holds a BackKey).

    void resize(const ScreenSize& size) {
        ui->setScreenSize(size.width, size.height);
        frames(1);
    }

    // The game's own scene files, instead of the stand-ins of the level tests.
    void openGameScene(const std::string& name) {
        world->removeSystem(*scenes);
        scenes = std::make_unique<engine::SceneManager>(*world, SIDESTUNT_SOURCE_DIR "/assets");
        world->services().scenes = scenes.get();
        world->addSystem(*scenes);
        ASSERT_TRUE(scenes->loadNow(name)) << name;
        frames(1);
    }

    engine::Rect rectOf(const std::string& path) {
        return object(path).component<engine::Layout>()->screenRect();
    }

    std::vector<Shown> shownUnder(const std::string& root) {
        std::vector<Shown> found;
        for (const engine::LaidOutElement& element : ui->elements()) {
            const engine::SceneObject* shown = element.object.get();
            if (shown == nullptr) continue;
            const std::string path = shown->path();
            if (path.rfind(root, 0) != 0) continue;
            const bool pressable = shown->component<engine::Selectable>() != nullptr;
            const auto* text = shown->component<engine::Text>();
            const bool reads = text != nullptr && !text->text.empty();
            if (!pressable && !reads) continue;
            found.push_back(
                {path, element.rect, pressable, reads ? text->fontSize * element.scale : 0.0f});
        }
        return found;
    }

    // Every button and text of the screen is on it, readable, and no two buttons
    // share pixels, so a press lands on the one the player sees.
    void expectClean(const std::string& root, const ScreenSize& size) {
        const std::vector<Shown> shown = shownUnder(root);
        ASSERT_FALSE(shown.empty()) << root << " shows nothing";
        for (const Shown& each : shown) {
            EXPECT_TRUE(inside(each.rect, size)) << each.path << " " << describe(each.rect);
            if (each.textPixels > 0.0f) {
                EXPECT_GE(each.textPixels, kReadablePixels) << each.path;
            }
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (!shown[i].pressable || !shown[j].pressable) continue;
                EXPECT_FALSE(overlap(shown[i].rect, shown[j].rect))
                    << shown[i].path << " " << describe(shown[i].rect) << " on " << shown[j].path
                    << " " << describe(shown[j].rect);
            }
        }
    }
};

TEST_F(ScreenSizes, TheLevelsInterfaceAndEveryPanelLayOutCleanly) {
    const std::string hudMenu = "InGameUI/HudMenu/";
    const std::vector<std::string> controls{"TiltBack", "TiltForward", "Brake", "Gas"};
    // Everything the HUD can show at once, power-up gauges and nitrous included.
    const std::vector<std::string> readouts{
        "ScorePanel", "CoinPanel", "DistancePanel", "PauseButton", "ShieldTimer", "MagnetTimer",
        "TimerTimer", "Nitrous",   "TiltBack",      "TiltForward", "Brake",       "Gas"};
    for (const ScreenSize& size : kSizes) {
        SCOPED_TRACE(named(size));
        load("portarea02");
        runFor(5.0);  // past the count-down, which hides the HUD
        for (const char* gauge : {"ShieldTimer", "MagnetTimer", "TimerTimer", "Nitrous"})
            object(hudMenu + gauge).setActive(true);
        resize(size);

        expectClean("InGameUI/HudMenu", size);
        for (size_t i = 0; i < readouts.size(); ++i) {
            const engine::Rect a = rectOf(hudMenu + readouts[i]);
            EXPECT_TRUE(inside(a, size)) << readouts[i] << " " << describe(a);
            for (size_t j = i + 1; j < readouts.size(); ++j)
                EXPECT_FALSE(overlap(a, rectOf(hudMenu + readouts[j])))
                    << readouts[i] << " on " << readouts[j];
        }
        // The tilt buttons under the left thumb, the pedals under the right one.
        for (size_t i = 0; i < controls.size(); ++i) {
            const engine::Rect r = rectOf(hudMenu + controls[i]);
            const bool left = i < 2;
            EXPECT_EQ(r.x + r.width <= size.width / 2.0f, left) << controls[i];
            EXPECT_EQ(r.x >= size.width / 2.0f, !left) << controls[i];
            EXPECT_GE(r.y, size.height * 2.0f / 3.0f) << controls[i];
        }

        object(hudMenu + "PauseButton").component<engine::Button>()->click();
        resize(size);
        expectClean("InGameUI/ResumeMenu", size);
        object("InGameUI/ResumeMenu/Panel/ResumeButton").component<engine::Button>()->click();

        ZorEvents::ZorActionCall.raise("crashCar");
        runFor(2.1);
        ASSERT_TRUE(isActive("InGameUI/GameFailMenu"));
        expectClean("InGameUI/GameFailMenu", size);

        load("portarea02");
        ZorEvents::AddCoins.raise(3);
        ZorEvents::OnGameEnd.raise();
        for (int i = 0; i < 300 && !isActive("InGameUI/GameEndMenu/Panel/ButtonGroup"); ++i)
            frames(1);
        ASSERT_TRUE(isActive("InGameUI/GameEndMenu/Panel/ButtonGroup"));
        expectClean("InGameUI/GameEndMenu", size);
    }
}

TEST_F(ScreenSizes, TheSplashAndEveryPanelOfTheMenuLayOutCleanly) {
    // Each panel of the menu alone on screen (with the purse), as a player sees it.
    const std::vector<std::string> panels{
        "DailyBonus", "PlayMenu",  "PlayerSelection", "LevelType", "LevelDesert", "LevelPort",
        "Loading",    "InAppMenu", "StoreNoCoins",    "FreeCoins", "CreditMenu",  "Settings"};
    for (const ScreenSize& size : kSizes) {
        SCOPED_TRACE(named(size));
        openGameScene("splash");
        resize(size);
        expectClean("Splash", size);

        openGameScene("menu");
        for (const std::string& panel : panels) {
            SCOPED_TRACE(panel);
            for (const std::string& other : panels) object("MenuUI/" + other).setActive(false);
            object("MenuUI/" + panel).setActive(true);
            resize(size);
            expectClean("MenuUI/" + panel, size);
        }
    }
}

}  // namespace
}  // namespace hud_testing

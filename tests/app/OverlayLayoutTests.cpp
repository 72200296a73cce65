// The simulated SDK's banner and floating icon stay clear of every control the
// game's screens show, on the screen shapes players have.

#include <gtest/gtest.h>

#include <string>

#include "app/Registration.h"
#include "app/SdkOverlay.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"

namespace {

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(OverlayLayout, TheBannerAndTheIconCoverNoControl) {
    const char* scenes[] = {"menu", "desert01", "portarea01"};
    const engine::Vec2 screens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2400, 1080}};
    for (const char* scene : scenes) {
        engine::TypeRegistry registry;
        app::registerAllTypes(registry);
        engine::World world(registry);
        engine::Interface ui(world);
        ui.connect();
        engine::SceneManager manager(world, std::string(SIDESTUNT_SOURCE_DIR) + "/assets");
        world.services().scenes = &manager;
        ASSERT_TRUE(manager.loadNow(scene)) << scene;
        // Every panel at once (pause, crash, scorecard, HUD): none may be covered.
        for (engine::SceneObject* object : world.objects()) {
            if (object->component<engine::Layout>() != nullptr) object->setActive(true);
        }
        for (const engine::Vec2& screen : screens) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            ui.setScreenSize(int(screen.x), int(screen.y));
            ui.layout();
            const app::OverlayLayout overlay = app::OverlayLayout::forScreen(screen);
            int controls = 0;
            for (const engine::LaidOutElement& element : ui.elements()) {
                engine::SceneObject* object = element.object.get();
                if (object == nullptr || !object->activeInHierarchy()) continue;
                if (object->component<engine::Selectable>() == nullptr) continue;
                ++controls;
                EXPECT_FALSE(overlaps(overlay.banner, element.rect)) << object->name();
                EXPECT_FALSE(overlaps(overlay.floatIcon, element.rect)) << object->name();
            }
            EXPECT_GE(controls, 6) << "the screen's controls were laid out";
        }
        world.destroyAllObjects();
        ui.disconnect();
    }
}

TEST(OverlayLayout, AToastStaysReadableAndOnScreen) {
    // The longest line a toast carries: the save notice of a second copy of the game,
    // twenty full-width characters, each about as wide as the text is high.
    constexpr int kLongestNoticeGlyphs = 20;
    constexpr float kReadablePixels = 14.0f;  // as the screens' own text
    for (const engine::Vec2 screen : {engine::Vec2{1280, 720}, engine::Vec2{800, 480}}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        const app::OverlayLayout layout = app::OverlayLayout::forScreen(screen);
        EXPECT_GE(layout.toastTextSize, kReadablePixels);
        const engine::Rect& band = layout.toastBand;
        EXPECT_GE(band.height, layout.toastTextSize);
        EXPECT_GE(band.y, 0.0f);
        EXPECT_LE(band.y + band.height, screen.y);
        EXPECT_LE(kLongestNoticeGlyphs * layout.toastTextSize, band.width)
            << "the line would run off the screen";
    }
}

}  // namespace

// The interface drawn for real (Mesa through SDL's offscreen driver): labels
// with Latin and Chinese glyphs, filled images, tints and draw order, at the
// screen sizes the game ships for.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "support/HeadlessWorld.h"

namespace engine::testing {
namespace {

// A world drawn into a headless window of the given size, black behind the interface.
struct RenderedUi : testing_support::HeadlessWorld {
    // The window comes first because the renderer is built on it, and both exist before the
    // interface connects to the world. The camera clears to opaque black, so a pixel the interface
    // did not touch can be recognised with black().
    RenderedUi(int width, int height) {
        registerInterfaceTypes(registry);
        WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        settings.vsync = false;
        window = std::make_unique<Window>(settings);
        renderer = std::make_unique<Renderer>(*window);
        renderer->connect(world, false);
        ui = std::make_unique<Interface>(world);
        ui->connect();
        auto* camera = world.createObject("Main Camera")->addComponent<Camera>();
        camera->clearFlags = ClearMode::SolidColor;
        camera->backgroundColor = Color{0, 0, 0, 1};
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    // Loads a scene of the test's data folder instead of the bare canvas.
    bool load(const char* name) {
        scenes =
            std::make_unique<SceneManager>(world, SIDESTUNT_SOURCE_DIR "/tests/engine/ui/data");
        world.services().scenes = scenes.get();
        world.addSystem(*scenes);
        world.destroyNow(canvas);
        canvas = nullptr;
        return scenes->loadNow(name);
    }
    // Takes the scene system out of the world before its manager goes, then tears down in the
    // reverse of the construction order: interface, renderer, window. The world belongs to the
    // base class and so outlives all of them. `scenes` is null unless load() ran.
    ~RenderedUi() {
        if (scenes) world.removeSystem(*scenes);
        ui.reset();
        renderer.reset();
        window.reset();
    }

    SceneObject* element(const char* name, Vec2 at, Vec2 size, Vec2 anchor = {0.5f, 0.5f},
                         Transform* parent = nullptr) {
        SceneObject* object = world.createObject(name, parent ? parent : &canvas->transform());
        auto* rect = object->addComponent<Layout>();
        // One value serves both anchors and the pivot, so `at` runs from a point of the parent to
        // the same point of the element. With {0, 1} an offset of {20, -20} puts the top-left
        // corner 20 units in and 20 down.
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->offset = at;
        rect->size = size;
        return object;
    }
    Image* image(const char* name, Vec2 at, Vec2 size, Color color, Vec2 anchor = {0.5f, 0.5f}) {
        auto* picture = element(name, at, size, anchor)->addComponent<Image>();
        picture->color = color;
        return picture;
    }
    // Every call advances the world by one frame before reading the screen, so changes made since
    // the last call show up in the returned image.
    RgbaImage frame() {
        frames(1);
        return renderer->readScreen();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Interface> ui;
    std::unique_ptr<SceneManager> scenes;
    SceneObject* canvas = nullptr;
};

// Share of the pixels inside `area` (screen pixels) that pass `test`.
float share(const RgbaImage& image, const Rect& area,
            const std::function<bool(const Color&)>& test) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            ++total;
            hits += test(image.at(x, y)) ? 1 : 0;
        }
    }
    // When every pixel passes, hits equals total and the quotient is exactly 1, which is why
    // callers may compare with 1.0f directly.
    return total ? static_cast<float>(hits) / total : 0.0f;
}

// Trims `by` pixels from every side, to keep samples away from edges that may be blended. If `by`
// is more than half a side the size turns negative, and share() then returns 0.
Rect inset(const Rect& r, float by) {
    return Rect{r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

bool black(const Color& c) { return c.r < 0.05f && c.g < 0.05f && c.b < 0.05f; }
bool green(const Color& c) { return c.g > 0.9f && c.r < 0.1f && c.b < 0.1f; }
// The limits are loose so that the soft edges of glyphs count as ink. The label colour at half
// coverage over black is about (0.5, 0.45, 0.05), which still passes.
bool yellowInk(const Color& c) { return c.r > 0.4f && c.g > 0.4f && c.b < 0.2f; }

// Builds a new window and world for each size, draws one frame and judges it by pixel shares
// inside the laid-out rectangles. Taking the rectangles from screenRect() lets the same checks
// serve both sizes.
TEST(RenderedInterface, ALabelAndAHalfFilledImageShowAtBothScreenSizes) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1280, 720}, Case{800, 480}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        RenderedUi scene(c.width, c.height);
        SceneObject* labelObject = scene.element("Coins", {20, -20}, {520, 60}, {0, 1});
        auto* label = labelObject->addComponent<Text>();
        label->text = "免费 Coins 12/20";
        label->fontSize = 40;
        label->alignment = TextAnchor::MiddleLeft;
        label->color = Color{1.0f, 0.9f, 0.1f, 1.0f};
        Image* gauge = scene.image("Gauge", {0, -100}, {400, 80}, Color{0, 1, 0, 1});
        gauge->fillMethod = FillMethod::Horizontal;
        gauge->fillAmount = 0.5f;

        const std::filesystem::path png =
            std::filesystem::temp_directory_path() / ("sidestunt_ui_" + size + ".png");
        // Removes the file of an earlier run, so the size check below cannot be met by an old
        // picture.
        std::filesystem::remove(png);
        // This must come before the frame: the capture is requested here, and its result is read
        // once the frame has been drawn.
        scene.renderer->captureScreenshot(png.string());
        const RgbaImage image = scene.frame();
        ASSERT_TRUE(scene.renderer->lastScreenshot().written)
            << scene.renderer->lastScreenshot().error;
        EXPECT_GT(std::filesystem::file_size(png), 1000u);

        // The label: ink inside its rectangle, starting with the two Chinese glyphs
        // (a font without them would draw boxes, so check the font has them too).
        EXPECT_TRUE(scene.renderer->draw2D().hasAllGlyphs(label->text));
        const Rect labelRect = labelObject->component<Layout>()->screenRect();
        // The font size in pixels: 40 canvas units times the canvas scale. Chinese glyphs are
        // normally one em wide, so the first two take up about 2 em, or 80 pixels at scale 1.
        const float em = 40.0f * scene.canvas->component<Canvas>()->scaleFor(
                                     {static_cast<float>(c.width), static_cast<float>(c.height)});
        const Rect chinese{labelRect.x, labelRect.y, 2.0f * em, labelRect.height};
        EXPECT_GT(share(image, chinese, yellowInk), 0.05f);
        EXPECT_GT(share(image, labelRect, yellowInk), 0.03f);
        EXPECT_EQ(
            share(image, Rect{labelRect.x + labelRect.width, labelRect.y, 40, labelRect.height},
                  black),
            1.0f)
            << "no ink past the label's end";

        // The gauge: its left half green, its right half untouched.
        const Rect gaugeRect = gauge->object().component<Layout>()->screenRect();
        const Rect left{gaugeRect.x, gaugeRect.y, gaugeRect.width / 2, gaugeRect.height};
        const Rect right{gaugeRect.x + gaugeRect.width / 2, gaugeRect.y, gaugeRect.width / 2,
                         gaugeRect.height};
        // The inset of 2 pixels keeps both samples clear of the line where the fill stops, so that
        // each half can be held to exactly 1.
        EXPECT_EQ(share(image, inset(left, 2), green), 1.0f);
        EXPECT_EQ(share(image, inset(right, 2), black), 1.0f);
    }
}

// Depth is decided first by the canvas order and then by the order of siblings. The first frame
// checks the siblings, and the later frames move the popup canvas from below to above the first
// one.
TEST(RenderedInterface, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    RenderedUi scene(320, 180);
    // With the reference equal to the window the scale is 1, so canvas units are pixels and the
    // centre is (160, 90). Red then spans x 100 to 180 and Green 140 to 220.
    scene.canvas->component<Canvas>()->referenceResolution = {320, 180};
    scene.image("Red", {-20, 0}, {80, 80}, Color{1, 0, 0, 1});
    scene.image("Green", {20, 0}, {80, 80}, Color{0, 1, 0, 1});
    SceneObject* popup = scene.world.createObject("Popup");
    auto* popupCanvas = popup->addComponent<Canvas>();
    popupCanvas->referenceResolution = {320, 180};
    popupCanvas->sortingOrder = -1;  // below the first canvas
    SceneObject* behind =
        scene.element("Behind", {-100, 0}, {60, 60}, {0.5f, 0.5f}, &popup->transform());
    behind->addComponent<Image>()->color = Color{0, 0, 1, 1};
    SceneObject* hidden = scene.element("Hidden", {100, 0}, {60, 60});
    hidden->addComponent<Image>()->color = Color{1, 1, 1, 1};
    hidden->setActive(false);

    // Column 160 lies in the overlap of Red and Green, 110 in Red alone, and 260 is the middle of
    // the hidden square.
    RgbaImage image = scene.frame();
    EXPECT_TRUE(green(image.at(160, 90))) << "the later sibling covers the overlap";
    EXPECT_TRUE(image.at(110, 90).r > 0.9f);
    EXPECT_TRUE(black(image.at(260, 90))) << "an inactive element draws nothing";

    // A small red square of the first canvas over the popup's blue one: it shows
    // while the popup canvas sorts below, and is covered once the popup sorts above.
    scene.image("Overlap", {-70, 0}, {20, 20}, Color{1, 0, 0, 1});
    // Pixel (85, 90) is inside the small red square, x 80 to 100, and inside the blue one, x 30 to
    // 90, but left of the large red one. Every call draws a new frame, so it sees the current
    // sorting order.
    const auto overlapIsRed = [&] {
        const Color c = scene.frame().at(85, 90);
        return c.r > 0.9f && c.b < 0.1f;
    };
    EXPECT_TRUE(overlapIsRed());
    // Changing the field is enough: the next frame has to sort the canvases by the new value.
    popupCanvas->sortingOrder = 1;
    EXPECT_FALSE(overlapIsRed());
    EXPECT_GT(scene.frame().at(85, 90).b, 0.9f);
}

// Samples the centres and corners of 60-pixel squares around x 80, 160 and 240, with a smaller
// square above the middle one. The corners tell a rectangle from a circle, and the centres show
// the tint.
TEST(RenderedInterface, ButtonTintsAndFallbackSpritesAreDrawn) {
    RenderedUi scene(320, 180);
    scene.canvas->component<Canvas>()->referenceResolution = {320, 180};
    Image* enabled = scene.image("Enabled", {-80, 0}, {60, 60}, Color{1, 1, 1, 1});
    enabled->object().addComponent<Button>();
    Image* disabled = scene.image("Disabled", {0, 0}, {60, 60}, Color{1, 1, 1, 1});
    disabled->object().addComponent<Button>()->interactable = false;
    Image* unknown = scene.image("Unknown", {80, 0}, {60, 60}, Color{1, 1, 1, 1});
    unknown->sprite = "hexagon";

    Image* locked = scene.image("Locked", {0, 60}, {40, 40}, Color{1, 1, 1, 1});
    locked->substituteSprite = "circle";  // drawn instead of its rectangle

    RgbaImage image = scene.frame();
    // The square spans 140 to 180 across and 10 to 50 down. This point is 18 pixels off centre
    // both ways, about 25.5 in all, so it is outside a circle of radius 20 but inside the
    // rectangle.
    EXPECT_LT(image.at(142, 12).r, 0.05f) << "the circle leaves the rectangle's corner empty";
    EXPECT_GT(image.at(160, 30).r, 0.95f);
    locked->substituteSprite.clear();
    image = scene.frame();
    EXPECT_GT(image.at(142, 12).r, 0.95f);
    EXPECT_GT(image.at(80, 90).r, 0.95f);
    // Disabled tint 0.78 at half alpha over black.
    EXPECT_NEAR(image.at(160, 90).r, 0.39f, 0.03f);
    // The unknown sprite is drawn as a plain rectangle: its corners are filled.
    EXPECT_GT(image.at(212, 62).r, 0.95f);
    EXPECT_GT(image.at(268, 118).r, 0.95f);
}

// The four colours make the orientation visible: a picture drawn upside down would swap red with
// green, and a mirrored one red with blue. On the tinted copy, white comes out as 0.5 grey and red
// as half red.
TEST(RenderedInterface, APictureFileIsDrawnUprightAndTinted) {
    // quarters.png: red top-left, blue top-right, green bottom-left, white bottom-right.
    RenderedUi scene(320, 180);
    ASSERT_TRUE(scene.load("pictures"));
    struct Case {
        const char* where;
        int x, y;
        Color expected;
    };
    const Case cases[] = {
        {"top left", 48, 74, {1, 0, 0, 1}},
        {"top right", 112, 74, {0, 0, 1, 1}},
        {"bottom left", 48, 106, {0, 1, 0, 1}},
        {"bottom right", 112, 106, {1, 1, 1, 1}},
        {"tinted top left", 208, 74, {0.5f, 0, 0, 1}},
        {"tinted bottom right", 272, 106, {0.5f, 0.5f, 0.5f, 1}},
    };
    const RgbaImage image = scene.frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Color got = image.at(c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, 0.03f);
        EXPECT_NEAR(got.g, c.expected.g, 0.03f);
        EXPECT_NEAR(got.b, c.expected.b, 0.03f);
    }
    EXPECT_TRUE(black(image.at(10, 90))) << "nothing is drawn beside the picture";
}

TEST(RenderedInterface, APictureThatCannotBeReadIsDrawnAsARectangleAndLoggedOnce) {
    RenderedUi scene(320, 180);
    ASSERT_TRUE(scene.load("pictures"));
    // The capture starts after the scene has loaded, so messages from loading do not enter the
    // count.
    LogCapture log;
    auto* quarters = scene.world.findByPath("Canvas/Quarters")->component<Image>();
    quarters->setSprite("pictures/gone");
    // The picture is drawn in two frames before the count is checked, so a warning repeated on
    // every frame would show as 2.
    scene.frame();
    const RgbaImage image = scene.frame();
    // The test above finds pure red at this pixel, with no green, so a high green value means that
    // the old picture is gone.
    EXPECT_GT(image.at(48, 74).g, 0.95f) << "white all over, no red quarter";
    EXPECT_GT(image.at(20, 62).b, 0.95f) << "a rectangle fills its corners";
    EXPECT_EQ(log.count("'pictures/gone' cannot be read; drawing a rectangle"), 1);
    // The same picture on a second image is still the rectangle, not a second warning.
    scene.world.findByPath("Canvas/Tinted")->component<Image>()->setSprite("pictures/gone");
    // The second image needs a frame of its own to try the picture. The count staying at 1 shows
    // that the warning goes by picture and not by image.
    scene.frame();
    EXPECT_EQ(log.count("'pictures/gone' cannot be read; drawing a rectangle"), 1);
}

// The face depends on the current text as well as on the named font. With the same Latin font, the
// Chinese text gives Auto and "Free" gives Latin, so the choice cannot be fixed when the font is
// set. The test asks for the choice directly and draws no frame.
TEST(RenderedInterface, ChineseTextInALatinFontStillShowsItsGlyphs) {
    RenderedUi scene(320, 180);
    scene.canvas->component<Canvas>()->referenceResolution = {320, 180};
    SceneObject* object = scene.element("Label", {0, 0}, {300, 60});
    auto* label = object->addComponent<Text>();
    label->text = "免费";
    label->font = "DejaVu Sans";
    label->fontSize = 40;
    EXPECT_EQ(label->face(&scene.renderer->draw2D(), *scene.ui), FontFace::Auto);
    label->text = "Free";
    EXPECT_EQ(label->face(&scene.renderer->draw2D(), *scene.ui), FontFace::Latin);
}

// Loads the menu scene at both sizes and checks it from the outside in: the margin around the
// panel, then the bounds of all elements, then the partly filled gauge.
TEST(RenderedInterface, TheMenuPanelFitsBothScreenSizes) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1280, 720}, Case{800, 480}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        RenderedUi scene(c.width, c.height);
        // Stops the test here if the scene does not load, because the lookups by path further down
        // need its objects.
        ASSERT_TRUE(scene.load("menu"));
        const std::filesystem::path png =
            std::filesystem::temp_directory_path() / ("sidestunt_menu_" + size + ".png");
        scene.renderer->captureScreenshot(png.string());
        const RgbaImage image = scene.frame();
        EXPECT_TRUE(scene.renderer->lastScreenshot().written);

        // The panel keeps 50 canvas units (matching the height) from every edge.
        const float s = c.height / 720.0f;
        const auto panelColour = [](const Color& p) { return p.b > 0.15f && p.r < 0.15f; };
        EXPECT_TRUE(black(image.at(static_cast<int>(40 * s), c.height / 2)));
        EXPECT_TRUE(panelColour(image.at(static_cast<int>(70 * s), c.height / 2)));
        EXPECT_TRUE(black(image.at(c.width - static_cast<int>(40 * s), c.height / 2)));
        // Every element lies on the screen.
        for (const LaidOutElement& element : scene.ui->elements()) {
            EXPECT_GE(element.rect.x, 0.0f) << element.object->name();
            EXPECT_GE(element.rect.y, 0.0f) << element.object->name();
            // The right and bottom edges get a hundredth of a pixel of slack, because they are
            // sums of scaled floats.
            EXPECT_LE(element.rect.x + element.rect.width, c.width + 0.01f)
                << element.object->name();
            EXPECT_LE(element.rect.y + element.rect.height, c.height + 0.01f)
                << element.object->name();
        }
        // The quarter-filled gauge shows its top-right quarter only.
        const Rect gauge =
            scene.world.findByPath("Canvas/Panel/Gauge")->component<Layout>()->screenRect();
        const Vec2 centre{gauge.x + gauge.width / 2, gauge.y + gauge.height / 2};
        // A quarter of the width lands in the middle of a quadrant. Screen y grows downwards, so
        // minus r is up: the first sample is top right, where the fill must be, and the second is
        // bottom left, where it must not.
        const float r = gauge.width / 4;
        EXPECT_GT(image.at(static_cast<int>(centre.x + r), static_cast<int>(centre.y - r)).r, 0.9f);
        EXPECT_LT(image.at(static_cast<int>(centre.x - r), static_cast<int>(centre.y + r)).r, 0.3f);
    }
}

}  // namespace
}  // namespace engine::testing

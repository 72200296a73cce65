// Where elements land on screen: anchors, pivot, position and size, the canvas
// scale on different screens, nesting, Transform scale and inactive objects.

#include "UiFixture.h"

namespace engine::testing {
namespace {

// Compares within a hundredth of a pixel, because scaled positions are float products that need
// not come out exact.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

// Offsets are measured with y upwards while the result has y downwards from the top left. In
// "moved up and right" the centre goes to (740, 310), so the corner is (640, 260). Size is added
// to the span between the anchors: stretched over 1280 with -40 gives 1240, starting at 20.
TEST(LayoutPlacement, AnchorsPivotPositionAndSizeGiveTheScreenRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect parent;
        float scale;
        Rect expected;  // screen pixels, top-left origin
    };
    // The last case shows the scale acting on offset and size but not on the parent, which is
    // already in pixels. With 0.625 the bottom edge is 450 - 12.5 = 437.5, and the height of 31.25
    // puts the top at 406.25.
    const Rect screen{0, 0, 1280, 720};
    // clang-format off
    const Case cases[] = {
        // name                       anchorMin   anchorMax   pivot       position    size
        {"centred",                   {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0},     {200, 100},
         screen, 1, {540, 310, 200, 100}},
        {"moved up and right",        {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50},  {200, 100},
         screen, 1, {640, 260, 200, 100}},
        {"bottom-left corner",        {0, 0},     {0, 0},     {0, 0},     {10, 20},   {100, 50},
         screen, 1, {10, 650, 100, 50}},
        {"top-right corner",          {1, 1},     {1, 1},     {1, 1},     {-10, -10}, {100, 50},
         screen, 1, {1170, 10, 100, 50}},
        {"stretched with a margin",   {0, 0},     {1, 1},     {.5f, .5f}, {0, 0},     {-40, -20},
         screen, 1, {20, 10, 1240, 700}},
        {"bar along the bottom",      {0, 0},     {1, 0},     {.5f, 0},   {0, 0},     {0, 80},
         screen, 1, {0, 640, 1280, 80}},
        {"inside a parent",           {0, 1},     {0, 1},     {0, 1},     {5, -5},    {20, 10},
         Rect{100, 200, 300, 100}, 1, {105, 205, 20, 10}},
        {"corner of a smaller screen", {0, 0},    {0, 0},     {0, 0},     {10, 20},   {100, 50},
         Rect{0, 0, 800, 450}, 0.625f, {6.25f, 406.25f, 62.5f, 31.25f}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout rect;
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.offset = c.position;
        rect.size = c.size;
        expectRect(rect.placeIn(c.parent, c.scale), c.expected);
    }
}

// A match of 0 follows the width and 1 follows the height, measured against 1280 x 720. For 800 x
// 480 the ratios are 0.625 and 0.6667, and the halfway value 0.6455 is their geometric mean,
// sqrt(0.625 * 0.6667).
TEST(CanvasScale, FollowsTheScreenByWidthHeightOrBetween) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1280, 720}, 0.0f, 1.0f},   {{1280, 720}, 1.0f, 1.0f},
        {{800, 480}, 0.0f, 0.625f},  {{800, 480}, 1.0f, 480.0f / 720.0f},
        {{800, 480}, 0.5f, 0.6455f}, {{2560, 1440}, 0.5f, 2.0f},
        {{640, 720}, 0.0f, 0.5f},    {{640, 720}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.scaleFollowsHeight = c.match;
        EXPECT_NEAR(canvas.scaleFor(c.screen), c.scale, 1e-3f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

class LayoutTest : public UiWorldTest {};

// One element is pinned to the top left, one to the bottom right and one stretched along the top,
// so each keeps its scaled margin from its own edge. Gas, for example, starts 30 + 160 = 190 units
// before the right edge.
TEST_F(LayoutTest, HudCornersKeepTheirPlaceAtBothScreenSizes) {
    SceneObject* canvas = makeCanvas();
    SceneObject* coins = world.createObject("Coins", &canvas->transform());
    place(coins, {20, -20}, {300, 60}, {0, 1}, {0, 1}, {0, 1});
    SceneObject* gas = world.createObject("Gas", &canvas->transform());
    place(gas, {-30, 30}, {160, 160}, {1, 0}, {1, 0}, {1, 0});
    SceneObject* bar = world.createObject("Bar", &canvas->transform());
    place(bar, {0, 0}, {-200, 40}, {0, 1}, {1, 1}, {.5f, 1});

    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1280, 720}, Case{800, 480}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The layout has to run again after the size changes, since screenRect() gives the
        // rectangle from the last pass.
        ui.setScreenSize(c.width, c.height);
        ui.layout();
        // The scale is taken from the canvas itself, so this test is about placement; the
        // CanvasScale test checks the scale values.
        const float s = canvas->component<Canvas>()->scaleFor(
            {static_cast<float>(c.width), static_cast<float>(c.height)});
        expectRect(coins->component<Layout>()->screenRect(), {20 * s, 20 * s, 300 * s, 60 * s});
        expectRect(gas->component<Layout>()->screenRect(),
                   {c.width - 190 * s, c.height - 190 * s, 160 * s, 160 * s});
        // The size of -200 on a stretched width leaves 100 units free on either side.
        expectRect(bar->component<Layout>()->screenRect(), {100 * s, 0, c.width - 200 * s, 40 * s});
    }
}

// The button sits 10 units in from the panel's bottom-left corner. At first the panel's bottom is
// 460, so the button spans 410 to 450. At scale 2 the bottom is 560, the gap becomes 20 and the
// height 80, which puts the button's top at 460.
TEST_F(LayoutTest, ChildrenFollowTheirParentAndItsScale) {
    SceneObject* canvas = makeCanvas();
    SceneObject* panel = world.createObject("Panel", &canvas->transform());
    place(panel, {0, 0}, {400, 200});
    SceneObject* button = world.createObject("Button", &panel->transform());
    place(button, {10, 10}, {100, 40}, {0, 0}, {0, 0}, {0, 0});
    SceneObject* fill = world.createObject("Fill", &button->transform());  // no Layout

    ui.layout();
    expectRect(panel->component<Layout>()->screenRect(), {440, 260, 400, 200});
    expectRect(button->component<Layout>()->screenRect(), {450, 410, 100, 40});

    // A scale pop on the panel grows it about its pivot, and what is inside with it.
    panel->transform().setLocalScale({2, 2, 1});
    ui.layout();
    expectRect(panel->component<Layout>()->screenRect(), {240, 160, 800, 400});
    expectRect(button->component<Layout>()->screenRect(), {260, 460, 200, 80});
    // Without this flag the test would also pass if the fill were missing from the list, because
    // the checks inside the loop would not run.
    bool fillLaidOut = false;
    for (const LaidOutElement& element : ui.elements()) {
        if (element.object.get() == fill) {
            fillLaidOut = true;
            expectRect(element.rect, {260, 460, 200, 80});
            EXPECT_FLOAT_EQ(element.scale, 2.0f);
        }
    }
    EXPECT_TRUE(fillLaidOut) << "an element without a Layout fills its parent";
}

// UnderHidden is still active itself and is left out because its parent is inactive. Disabling the
// canvas empties the whole list, including the entry for the canvas object.
TEST_F(LayoutTest, InactiveObjectsAndDisabledCanvasesAreLeftOut) {
    SceneObject* canvas = makeCanvas();
    SceneObject* shown = world.createObject("Shown", &canvas->transform());
    place(shown, {0, 0}, {10, 10});
    SceneObject* hidden = world.createObject("Hidden", &canvas->transform());
    place(hidden, {0, 0}, {10, 10});
    SceneObject* underHidden = world.createObject("UnderHidden", &hidden->transform());
    place(underHidden, {0, 0}, {10, 10});
    hidden->setActive(false);

    const auto laidOut = [&](SceneObject* object) {
        for (const LaidOutElement& element : ui.elements()) {
            if (element.object.get() == object) return true;
        }
        return false;
    };
    ui.layout();
    EXPECT_TRUE(laidOut(shown));
    EXPECT_FALSE(laidOut(hidden));
    EXPECT_FALSE(laidOut(underHidden));

    canvas->component<Canvas>()->setEnabled(false);
    ui.layout();
    EXPECT_TRUE(ui.elements().empty());
}

// Top is created first but sorts last because of its order of 5. First and Second share order 0,
// so the order in which they were enabled decides. The list runs from back to front, so a later
// entry is drawn over an earlier one.
TEST_F(LayoutTest, CanvasesDrawBySortingOrderThenEnableOrder) {
    SceneObject* top = makeCanvas("Top", 5);
    SceneObject* first = makeCanvas("First", 0);
    SceneObject* second = makeCanvas("Second", 0);
    ui.layout();
    std::vector<SceneObject*> roots;
    for (const LaidOutElement& element : ui.elements()) {
        // The canvas objects are in the element list too, so keeping just those shows the order of
        // the canvases.
        if (element.object->component<Canvas>() != nullptr) roots.push_back(element.object.get());
    }
    EXPECT_EQ(roots, (std::vector<SceneObject*>{first, second, top}));
}

}  // namespace
}  // namespace engine::testing

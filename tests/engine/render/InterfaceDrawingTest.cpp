#include "engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

class InterfaceDrawingTest : public RenderTest {
protected:
    // Renders interface drawing alone over a black screen.
    template <class Draw>
    RgbaImage drawOnly(Draw&& draw) {
        CameraView camera;
        camera.clear = ClearMode::SolidColor;
        camera.background = Color{0, 0, 0, 1};
        renderer->beginFrame();
        renderer->addCamera(camera);
        draw(renderer->draw2D());
        renderer->endFrame();
        return renderer->readScreen();
    }

    static bool lit(const Color& c) { return c.r > 0.5f; }
};

TEST_F(InterfaceDrawingTest, FillAmountShowsThePartOfTheShapeItNames) {
    struct Case {
        const char* name;
        FillMethod method;
        bool fromEnd;
        float amount;
        // Pixels of the 100 x 100 square at the top-left corner that must be lit, and
        // pixels that must stay dark (an empty lit rectangle checks nothing).
        Rect lit, dark;
    };
    const Case cases[] = {
        {"horizontal half", FillMethod::Horizontal, false, 0.5f, {2, 2, 46, 96}, {52, 2, 46, 96}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         true,
         0.5f,
         {52, 2, 46, 96},
         {2, 2, 46, 96}},
        {"vertical from the bottom",
         FillMethod::Vertical,
         false,
         0.5f,
         {2, 52, 96, 46},
         {2, 2, 96, 46}},
        {"radial quarter", FillMethod::Radial, false, 0.25f, {52, 2, 46, 46}, {2, 2, 46, 96}},
        {"empty", FillMethod::Horizontal, false, 0.0f, {}, {2, 2, 96, 96}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage image = drawOnly([&](Draw2D& draw) {
            ShapeStyle style;
            style.color = Color{1, 1, 1, 1};
            style.fill = c.method;
            style.fillFromEnd = c.fromEnd;
            style.fillAmount = c.amount;
            draw.shape(Shape2D::Rectangle, Rect{0, 0, 100, 100}, style);
        });
        const auto shareLit = [&](const Rect& r, bool wantLit) {
            return share(image, r.x / image.width, r.y / image.height,
                         (r.x + r.width) / image.width, (r.y + r.height) / image.height,
                         [&](const Color& p) { return lit(p) == wantLit; });
        };
        if (c.lit.width > 0) {
            EXPECT_EQ(shareLit(c.lit, true), 1.0f);
        }
        EXPECT_EQ(shareLit(c.dark, false), 1.0f);
    }
}

TEST_F(InterfaceDrawingTest, ShapesCoverTheirOwnOutlines) {
    struct Case {
        Shape2D shape;
        float rotation;
        // Points inside and outside the 90 x 90 shape at (10, 10), in pixels from its corner.
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {Shape2D::Circle, 0, {45, 45}, {3, 3}},
        {Shape2D::RoundedRectangle, 0, {45, 5}, {1, 1}},
        {Shape2D::Star, 0, {45, 8}, {10, 10}},    // top point is inked, the corner is not
        {Shape2D::Padlock, 0, {45, 70}, {5, 5}},  // body below, empty corner
        // The head's wide end: above the shaft, only on the side the arrow points to.
        {Shape2D::Arrow, 0, {54, 72}, {36, 72}},
        {Shape2D::Arrow, 180, {36, 72}, {54, 72}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        const RgbaImage image = drawOnly([&](Draw2D& draw) {
            ShapeStyle style;
            style.color = Color{1, 1, 1, 1};
            style.cornerRadius = 20;
            style.rotationDegrees = c.rotation;
            draw.shape(c.shape, Rect{10, 10, 90, 90}, style);
        });
        EXPECT_TRUE(
            lit(image.at(10 + static_cast<int>(c.inside.x), 10 + static_cast<int>(c.inside.y))));
        EXPECT_FALSE(
            lit(image.at(10 + static_cast<int>(c.outside.x), 10 + static_cast<int>(c.outside.y))));
    }
}

TEST_F(InterfaceDrawingTest, MixedChineseAndLatinTextHasGlyphsAndInksOnlyItsRectangle) {
    const std::string label = "免费 Coins 12/20";
    Draw2D& draw = renderer->draw2D();
    EXPECT_TRUE(draw.hasAllGlyphs(label));
    // DejaVu has no Chinese: forcing it would draw boxes.
    EXPECT_FALSE(draw.hasAllGlyphs(label, FontFace::Latin));
    const Vec2 size = draw.measureText(label, 24);
    EXPECT_GT(size.x, 100.0f);
    EXPECT_LT(size.x, 260.0f);
    EXPECT_GT(size.y, 20.0f);

    const Rect area{20, 40, 280, 60};
    const RgbaImage image = drawOnly([&](Draw2D& d) {
        TextStyle style;
        style.size = 24;
        style.align = TextAlign::Center;
        style.color = Color{1, 1, 1, 1};
        d.text(label, area, style);
    });
    int inked = 0, strays = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y).r < 0.25f) continue;
            const bool inside =
                x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
            (inside ? inked : strays) += 1;
        }
    }
    EXPECT_GT(inked, 300);
    EXPECT_EQ(strays, 0);
    // Centred: ink on both sides of the middle, none at the rectangle's ends.
    EXPECT_GT(share(image, 0.3f, 0.2f, 0.5f, 0.6f, [](const Color& p) { return p.r > 0.25f; }),
              0.0f);
    EXPECT_GT(share(image, 0.5f, 0.2f, 0.7f, 0.6f, [](const Color& p) { return p.r > 0.25f; }),
              0.0f);
    EXPECT_EQ(share(image, 0.07f, 0.2f, 0.15f, 0.6f, [](const Color& p) { return p.r > 0.25f; }),
              0.0f);
}

TEST_F(InterfaceDrawingTest, TextAlignmentMovesTheInk) {
    struct Case {
        TextAlign align;
        float x0, x1;  // band (fractions of the width) that must hold ink
    };
    for (const Case& c :
         {Case{TextAlign::Left, 0.0f, 0.25f}, Case{TextAlign::Right, 0.75f, 1.0f}}) {
        const RgbaImage image = drawOnly([&](Draw2D& d) {
            TextStyle style;
            style.align = c.align;
            d.text("Go!", Rect{0, 0, 320, 180}, style);
        });
        EXPECT_GT(share(image, c.x0, 0.0f, c.x1, 1.0f, [](const Color& p) { return p.r > 0.25f; }),
                  0.0f);
        EXPECT_EQ(share(image, 0.3f, 0.0f, 0.7f, 1.0f, [](const Color& p) { return p.r > 0.25f; }),
                  0.0f);
    }
}

TEST_F(InterfaceDrawingTest, ClipRectangleCutsDrawing) {
    const RgbaImage image = drawOnly([](Draw2D& d) {
        d.pushClip(Rect{0, 0, 50, 180});
        d.rect(Rect{0, 0, 320, 180}, Color{1, 1, 1, 1});
        d.popClip();
    });
    EXPECT_TRUE(lit(image.at(40, 90)));
    EXPECT_FALSE(lit(image.at(60, 90)));
}

// Panels, shapes and glyphs each have their own program; quads that do not overlap
// share a call whatever order they were recorded in.
TEST_F(InterfaceDrawingTest, InterfaceDrawingIsOneDrawCallPerKindOfQuad) {
    drawOnly([](Draw2D& d) {
        for (int i = 0; i < 30; ++i) {
            d.rect(Rect{i * 10.0f, 0, 8, 8}, Color{1, 1, 1, 1});
            d.circle(Vec2{i * 10.0f, 50}, 4, Color{1, 0, 0, 1});
            d.text("12/20", Rect{i * 10.0f, 100, 40, 20}, TextStyle{});
        }
    });
    // Clearing the camera is no draw call.
    EXPECT_EQ(renderer->stats().drawCalls, 3);
    EXPECT_GT(renderer->stats().interfaceQuads, 60);
}

// Batching must not reorder what overlaps: each layer is drawn over the one
// recorded before it, whichever program draws it.
TEST_F(InterfaceDrawingTest, OverlappingQuadsOfDifferentKindsKeepTheirOrder) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    const RgbaImage image = drawOnly([&](Draw2D& d) {
        d.rect(Rect{0, 0, 100, 100}, red);
        d.circle(Vec2{50, 50}, 40, green);
        d.rect(Rect{40, 40, 20, 20}, blue);
        d.rect(Rect{200, 0, 50, 50}, red);
    });
    const auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.1f && std::abs(a.g - b.g) < 0.1f &&
               std::abs(a.b - b.b) < 0.1f;
    };
    EXPECT_TRUE(near(image.at(5, 5), red));
    EXPECT_TRUE(near(image.at(30, 50), green));
    EXPECT_TRUE(near(image.at(50, 50), blue));
    EXPECT_TRUE(near(image.at(225, 25), red));
}

// The glyph texture holds only the atlas's rows in use and is made again, taller,
// when a glyph lands below them: glyphs packed before and after that must draw as
// they would from an atlas that never grew.
TEST_F(InterfaceDrawingTest, GlyphsDrawTheSameOnceTheGlyphTextureHasGrown) {
    const auto label = [&](const char* text, float size) {
        return drawOnly([&](Draw2D& d) {
            TextStyle style;
            style.size = size;
            style.color = Color{1, 1, 1, 1};
            d.text(text, Rect{0, 0, 320, 180}, style);
        });
    };
    const RgbaImage small = label("Go!", 24);
    // Big letters fill several shelves of the atlas, far below its first rows.
    for (float size : {150.0f, 160.0f, 170.0f}) label("ABCDEFGHIJKLMNOPQRSTUVWXYZ", size);
    EXPECT_EQ(label("Go!", 24).pixels, small.pixels);
    const RgbaImage packedLow = label("Qz", 120);

    renderer.reset();
    renderer = std::make_unique<Renderer>(*window);
    const RgbaImage packedFirst = label("Qz", 120);
    EXPECT_GT(share(packedFirst, 0, 0, 1, 1, [](const Color& p) { return p.r > 0.5f; }), 0.02f);
    EXPECT_EQ(packedLow.pixels, packedFirst.pixels);
}

}  // namespace
}  // namespace engine::testing

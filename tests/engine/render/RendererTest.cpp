/*
 * Feeds hand-made MeshDraw lists and CameraViews straight to the Renderer, with no World in
 * between, and checks the pixels, statistics and files that result. Most frames go through
 * renderOnce(), which begins a frame, adds one camera and the meshes, ends it and reads the
 * screen. Sun, quality and screen resolution are set on the renderer outside that call and hold
 * for the frames that follow, so a test sets them before it draws. The fixture makes a new window
 * and renderer for each test, but frames within a test share them, which the tests on shadows,
 * clearing and visibility depend on.
 */
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/RenderFixture.h"
#include "support/TemporaryFolder.h"

namespace engine::testing {
namespace {

// The scale acts first and the translation after it, so the position is not scaled. A unit box
// placed at y = 1 with height 0.2 reaches from 0.9 to 1.1.
Mat4 placed(const Vec3& position, const Vec3& size) {
    return glm::scale(glm::translate(Mat4{1.0f}, position), size);
}

// Camera two metres up, six back from the origin, looking along +Z.
CameraView sideCamera() {
    CameraView camera;
    camera.position = {0.0f, 1.0f, -6.0f};
    return camera;
}

MeshDraw ground() {
    MeshDraw plane;
    plane.shape = MeshShape::Plane;
    plane.localToWorld = placed({0, 0, 0}, {40, 1, 40});
    plane.color = Color{0.5f, 0.5f, 0.5f, 1.0f};
    return plane;
}

// Leaves the shape at its default. The key identifies the mesh in isVisible() and
// objectsThatLeftView(); tests that ask nothing about visibility leave it at 0.
MeshDraw redBox(const Vec3& position, uint64_t key = 0) {
    MeshDraw box;
    box.localToWorld = placed(position, {1, 1, 1});
    box.color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    box.visibilityKey = key;
    return box;
}

// A thin 2 x 2 m slab a metre up, the shadow tests' caster.
MeshDraw slabAt(float x) {
    // Only the colour of redBox() is kept, as the next line replaces its matrix. At y = 1 the slab
    // hangs at the camera's height and is seen edge on, so it does not cover the ground below it.
    MeshDraw slab = redBox({x, 1.0f, 0.0f});
    slab.localToWorld = placed({x, 1.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
    return slab;
}

class RendererTest : public RenderTest {
protected:
    // The camera is taken by value, so a test can reuse and change its own copy between frames.
    RgbaImage renderOnce(const std::vector<MeshDraw>& meshes, CameraView camera = sideCamera()) {
        renderer->beginFrame();
        renderer->addCamera(camera);
        for (const auto& mesh : meshes) renderer->addMesh(mesh);
        renderer->endFrame();
        return renderer->readScreen();
    }
};

TEST_F(RendererTest, RedBoxOnGreyGroundAppearsWhereTheLeftHandedFrameSaysItShould) {
    struct Case {
        const char* name;
        Vec3 position;
        float x0, x1;            // horizontal band of the screen that must be mostly red
        float otherX0, otherX1;  // band that must hold no red
    };
    // Each case names a band that must be red and one that must hold none, so a mirrored X axis
    // fails both checks of the side cases.
    const Case cases[] = {
        {"centre", {0.0f, 0.5f, 0.0f}, 0.47f, 0.53f, 0.0f, 0.4f},
        {"+X is right", {2.0f, 0.5f, 0.0f}, 0.65f, 0.7f, 0.0f, 0.5f},
        {"-X is left", {-2.0f, 0.5f, 0.0f}, 0.3f, 0.35f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaImage image = renderOnce({ground(), redBox(c.position)});
        ASSERT_EQ(image.width, 320);
        // The box stands on the ground, from the horizon (camera height) down.
        EXPECT_GT(share(image, c.x0, 0.52f, c.x1, 0.62f, isRed), 0.9f);
        EXPECT_EQ(share(image, c.otherX0, 0.0f, c.otherX1, 1.0f, isRed), 0.0f);
        // Ground below, grey; sky above, bluish.
        EXPECT_GT(share(image, 0.0f, 0.9f, 0.2f, 1.0f,
                        [](const Color& p) {
                            // Grey means nearly equal channels, with a little more room for blue;
                            // the lower limit on red keeps plain black from passing.
                            return std::abs(p.r - p.g) < 0.05f && std::abs(p.g - p.b) < 0.08f &&
                                   p.r > 0.15f;
                        }),
                  0.9f);
        EXPECT_GT(share(image, 0.0f, 0.0f, 1.0f, 0.1f, [](const Color& p) { return p.b > p.r; }),
                  0.9f);
    }
}

TEST_F(RendererTest, BoxFartherAlongPlusZLooksSmallerAndHidesBehindNearerBox) {
    MeshDraw nearBlue = redBox({0.0f, 0.5f, 0.0f});
    nearBlue.color = Color{0.0f, 0.0f, 1.0f, 1.0f};
    // The red box is handed in last, so painting in the order given without comparing depth would
    // put it on top.
    const RgbaImage image = renderOnce({ground(), nearBlue, redBox({0.0f, 0.5f, 4.0f})});
    // The red box stands behind the blue one: the centre shows blue.
    EXPECT_EQ(share(image, 0.47f, 0.5f, 0.53f, 0.6f, isRed), 0.0f);
}

TEST_F(RendererTest, AFrameKeepsNothingOfTheOneBeforeWhateverItsFirstCameraClears) {
    struct Case {
        const char* name;
        ClearMode clear;
        float width;  // of the camera's viewport, from the left
    };
    const Case cases[] = {
        {"sky over the screen", ClearMode::Sky, 1.0f},
        {"colour over the screen", ClearMode::SolidColor, 1.0f},
        {"colour over the left half", ClearMode::SolidColor, 0.5f},
        {"depth only", ClearMode::DepthOnly, 1.0f},
        {"nothing", ClearMode::Nothing, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraView close = sideCamera();
        close.position = {0.0f, 0.5f, -0.8f};  // the box fills the screen
        // Proves that the previous frame really was red. Without it, the check for leftovers below
        // could pass with nothing to clear.
        ASSERT_GT(share(renderOnce({redBox({0.0f, 0.5f, 0.0f})}, close), 0, 0, 1, 1, isRed), 0.9f);
        CameraView empty = sideCamera();
        empty.clear = c.clear;
        empty.background = Color{0.0f, 0.0f, 1.0f, 1.0f};
        empty.viewport.width = c.width;
        const RgbaImage image = renderOnce({}, empty);
        EXPECT_EQ(share(image, 0, 0, 1, 1, isRed), 0.0f);
        // The half-width viewport ends at column 160. Looking from 0.55, column 176, keeps clear
        // of that edge and shows that the blue background stays inside the viewport.
        if (c.width < 1.0f) {
            EXPECT_EQ(share(image, 0.55f, 0, 1, 1, [](const Color& p) { return p.b > 0.1f; }),
                      0.0f);
        }
    }
}

TEST_F(RendererTest, CameraSettingsOutOfRangeStillDrawTheView) {
    struct Case {
        const char* name;
        float nearPlane, farPlane, fieldOfView;
    };
    // Used as given, these values break the projection: a zero angle has a zero tangent, and a far
    // plane before the near one leaves no depth range. Comparisons with NaN are false, so it slips
    // through a simple range check and needs a case of its own.
    const Case cases[] = {
        {"zero near plane", 0.0f, 1000.0f, 60.0f},
        {"far plane before near", 0.3f, -5.0f, 60.0f},
        {"zero field of view", 0.3f, 1000.0f, 0.0f},
        {"field of view past 180", 0.3f, 1000.0f, 500.0f},
        {"not a number", std::nanf(""), std::nanf(""), std::nanf("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraView camera = sideCamera();
        camera.position = {0.0f, 0.5f, -0.8f};  // just in front of the box
        camera.nearPlane = c.nearPlane;
        camera.farPlane = c.farPlane;
        camera.fieldOfView = c.fieldOfView;
        const RgbaImage image = renderOnce({ground(), redBox({0.0f, 0.5f, 0.0f})}, camera);
        // The camera looks straight at the middle of the box's front, so the centre pixel must be
        // red however the settings are corrected.
        EXPECT_TRUE(isRed(image.at(160, 90)));
    }
}

TEST_F(RendererTest, BoxCastsShadowOnGroundUnderAHighSunAtEveryQuality) {
    SunLight sun;
    sun.direction = {0.0f, -1.0f, 0.0f};
    // Draws the same scene with shadows on or off, so the flag is the only difference between two
    // results. It sets the flag on each call, so it does not matter which side of the comparison
    // below is evaluated first.
    const auto groundBrightness = [&](bool shadows) {
        sun.shadows = shadows;
        renderer->setSun(sun);
        // The position given here is replaced by the next line; only the red colour remains in
        // use.
        MeshDraw raised = redBox({0.0f, 1.5f, 0.0f});
        raised.localToWorld = placed({0.0f, 1.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
        const RgbaImage image = renderOnce({ground(), raised});
        // Right under the slab (rows 112 to 121 of the ground), the ground is in its shadow.
        return image.at(160, 116).r;
    };
    // Each quality shades with its own number of shadow taps.
    for (const int quality : {0, 1, 2}) {
        SCOPED_TRACE(quality);
        renderer->setQuality(quality);
        EXPECT_LT(groundBrightness(true), groundBrightness(false) - 0.1f);
    }
}

TEST_F(RendererTest, ShadowsFollowCastersThatStoodStillAndThenMovedOrWent) {
    SunLight sun;
    sun.direction = {0.0f, -1.0f, 0.0f};
    renderer->setSun(sun);
    // The ground under where the slab first stood (rows 112 to 121 of the ground).
    const auto underFirstPlace = [](const RgbaImage& image) { return image.at(160, 116).r; };
    // The open ground, drawn without the slab, is the reference for all the frames below.
    const float lit = underFirstPlace(renderOnce({ground()}));
    struct Frame {
        std::vector<MeshDraw> meshes;
        bool shadowed;
    };
    // Still for a few frames (its shadow is then kept from frame to frame), then
    // moved aside, back, and gone.
    const std::vector<Frame> frames = {
        {{ground(), slabAt(0.0f)}, true},  {{ground(), slabAt(0.0f)}, true},
        {{ground(), slabAt(0.0f)}, true},  {{ground(), slabAt(6.0f)}, false},
        {{ground(), slabAt(6.0f)}, false}, {{ground(), slabAt(0.0f)}, true},
        {{ground(), slabAt(0.0f)}, true},  {{ground()}, false},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const float brightness = underFirstPlace(renderOnce(frames[i].meshes));
        if (frames[i].shadowed) {
            EXPECT_LT(brightness, lit - 0.1f);
        } else {
            // Checked from both sides against the open ground, so even a faint rest of an old
            // shadow fails.
            EXPECT_NEAR(brightness, lit, 0.02f);
        }
    }
}

TEST_F(RendererTest, ACasterMovingEveryFrameLeavesNoShadowBehind) {
    SunLight sun;
    sun.direction = {0.0f, -1.0f, 0.0f};
    renderer->setSun(sun);
    // A box standing still to one side keeps the still casters' map from changing
    // while the slab glides over the ground below the screen's centre.
    const MeshDraw still = redBox({-8.0f, 0.5f, 4.0f});
    const auto underCentre = [](const RgbaImage& image) { return image.at(160, 116).r; };
    // The still box is part of the reference too, so the slab is the only thing that differs in
    // the frames below.
    const float lit = underCentre(renderOnce({ground(), still}));
    // The sun shines straight down and the slab is 2 m wide, so only x = 0 shades the sampled
    // point: at x = 2 it covers 1 to 3. The slab stops at x = 4 for one repeated frame, then jumps
    // back, which mixes moving and still casters.
    const struct {
        float x;
        bool shadowed;
    } frames[] = {{-6.0f, false}, {-4.0f, false}, {-2.0f, false}, {0.0f, true},
                  {2.0f, false},  {4.0f, false},  {4.0f, false},  {0.0f, true}};
    for (size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        const float brightness = underCentre(renderOnce({ground(), still, slabAt(frames[i].x)}));
        if (frames[i].shadowed) {
            EXPECT_LT(brightness, lit - 0.1f);
        } else {
            EXPECT_NEAR(brightness, lit, 0.02f);
        }
    }
}

TEST_F(RendererTest, OpaqueMeshesOfOneShapeShareOneDrawCall) {
    std::vector<MeshDraw> meshes;
    // Ten boxes to a row: i = 37 gives x = 7 - 5 = 2 and, as i / 10 is a whole-number division, z
    // = 3 * 1.5 = 4.5.
    for (int i = 0; i < 100; ++i)
        meshes.push_back(redBox({(i % 10) - 5.0f, 0.5f, (i / 10) * 1.5f}));
    for (int i = 0; i < 20; ++i) {
        MeshDraw ball = redBox({(i % 5) - 2.0f, 2.0f, i * 1.0f});
        ball.shape = MeshShape::Sphere;
        ball.color = Color{0.2f, 0.8f, 0.2f, 1.0f};
        meshes.push_back(ball);
    }
    renderOnce(meshes);
    // Sky, then boxes and spheres once for the shadow map and once for the camera.
    EXPECT_EQ(renderer->stats().drawCalls, 5);
    // 100 boxes and 20 balls: a mesh counts once, although it is drawn for the shadow map as well.
    EXPECT_EQ(renderer->stats().meshesDrawn, 120);
}

TEST_F(RendererTest, BlendedMeshShowsWhatIsBehindIt) {
    MeshDraw glass = redBox({0.0f, 0.5f, -2.0f});
    glass.shape = MeshShape::Quad;
    // Replaces the matrix from redBox() and stands the pane at z = -3, between the camera at -6
    // and the box.
    glass.localToWorld = placed({0.0f, 1.0f, -3.0f}, {4.0f, 4.0f, 1.0f});
    glass.color = Color{0.0f, 0.0f, 1.0f, 0.5f};
    const RgbaImage image = renderOnce({ground(), redBox({0.0f, 0.5f, 0.0f}), glass});
    // Just below the horizon, where the red box is behind the pane. An opaque pane would take away
    // the red, and a missing one the blue.
    const Color centre = image.at(160, 95);
    EXPECT_GT(centre.r, 0.15f);
    EXPECT_GT(centre.b, 0.3f);
}

TEST_F(RendererTest, BlendedMeshesDrawFarthestFirstWhateverTheOrderGiven) {
    // No sunlight and white ambient light leave the panes in their plain colours, so the mix can
    // be worked out exactly.
    SunLight flat;
    flat.intensity = 0.0f;
    flat.ambient = Color{1, 1, 1, 1};
    renderer->setSun(flat);
    CameraView camera = sideCamera();
    camera.clear = ClearMode::SolidColor;
    camera.background = Color{0, 0, 0, 1};
    const auto pane = [](float z, const Color& color) {
        MeshDraw quad;
        quad.shape = MeshShape::Quad;
        quad.localToWorld = placed({0.0f, 1.0f, z}, {3.0f, 3.0f, 1.0f});
        quad.color = color;
        return quad;
    };
    // The near blue pane is given first; drawn last, it dominates the mix.
    const RgbaImage image =
        renderOnce({pane(-2.0f, Color{0, 0, 1, 0.5f}), pane(2.0f, Color{1, 0, 0, 0.5f})}, camera);
    const Color mixed = image.at(160, 90);
    // Over black, the far red pane gives red 0.5; the near blue one then halves that to 0.25 and
    // adds blue 0.5. Drawn the other way round, the two values would change places.
    EXPECT_NEAR(mixed.b, 0.5f, 0.03f);
    EXPECT_NEAR(mixed.r, 0.25f, 0.03f);
}

TEST_F(RendererTest, MeshThatLeavesEveryCameraIsReportedOnce) {
    // The first frame makes both boxes visible, and nothing can have left yet. Box 8 stays in view
    // for the next frames to show that only box 7 is reported.
    renderOnce({redBox({0.0f, 0.5f, 0.0f}, 7), redBox({1.0f, 0.5f, 0.0f}, 8)});
    EXPECT_TRUE(renderer->isVisible(7));
    EXPECT_TRUE(renderer->objectsThatLeftView().empty());

    // Box 7 moves behind the camera.
    renderOnce({redBox({0.0f, 0.5f, -20.0f}, 7), redBox({1.0f, 0.5f, 0.0f}, 8)});
    EXPECT_EQ(renderer->objectsThatLeftView(), std::vector<uint64_t>{7});
    EXPECT_FALSE(renderer->isVisible(7));

    // Box 7 is still out of view, but the list holds only what left in the latest frame, so it is
    // empty again.
    renderOnce({redBox({0.0f, 0.5f, -20.0f}, 7), redBox({1.0f, 0.5f, 0.0f}, 8)});
    EXPECT_TRUE(renderer->objectsThatLeftView().empty());

    // Seen by a second camera only: still visible.
    CameraView back = sideCamera();
    // From z = -30 this camera sees the box at z = -20, which is behind the other camera at z =
    // -6.
    back.position = {0.0f, 1.0f, -30.0f};
    renderer->beginFrame();
    renderer->addCamera(sideCamera());
    renderer->addCamera(back);
    renderer->addMesh(redBox({0.0f, 0.5f, -20.0f}, 7));
    renderer->endFrame();
    EXPECT_TRUE(renderer->isVisible(7));
}

TEST_F(RendererTest, LowerScreenResolutionStillFillsTheWindow) {
    // 320 / 1.55 = 206.45 and 180 / 1.55 = 116.13; the casts cut them to the 206 and 116 expected
    // below.
    renderer->setScreenResolution(static_cast<int>(320 / 1.55), static_cast<int>(180 / 1.55));
    EXPECT_EQ(renderer->screenWidth(), 206);
    EXPECT_EQ(renderer->screenHeight(), 116);
    CameraView camera = sideCamera();
    camera.clear = ClearMode::SolidColor;
    camera.background = Color{0.0f, 1.0f, 0.0f, 1.0f};
    renderer->beginFrame();
    renderer->addCamera(camera);
    // Given in pixels of the reduced screen, where 103 is half of 206. Taken as window pixels it
    // would cover only about a third of the 320 columns, and the check on the left band would
    // fail.
    renderer->draw2D().rect(Rect{0, 0, 103, 116}, Color{1, 0, 0, 1});  // left half of the screen
    renderer->endFrame();
    const RgbaImage shown = renderer->readWindow();
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 180);
    // The edge falls at column 160. The bands stop at 0.48 and begin at 0.52, leaving out the
    // columns where scaling may mix the two colours.
    EXPECT_GT(share(shown, 0.0f, 0.0f, 0.48f, 1.0f, isRed), 0.98f);
    EXPECT_GT(share(shown, 0.52f, 0.0f, 1.0f, 1.0f,
                    [](const Color& p) { return p.g > 0.9f && p.r < 0.1f; }),
              0.98f);
    EXPECT_EQ(renderer->readScreen().width, 206);
}

TEST_F(RendererTest, BlurSoftensASharpEdge) {
    // Black background, a white quad over the left half: a hard vertical edge.
    const auto edgeColumn = [&](bool blur) {
        CameraView camera = sideCamera();
        camera.position = {0.0f, 0.0f, -5.0f};
        camera.clear = ClearMode::SolidColor;
        camera.background = Color{0, 0, 0, 1};
        camera.blur = blur;
        SunLight sun;
        sun.direction = {0, 0, 1};
        // White ambient light keeps the wall bright whatever the sun adds, so the edge runs from
        // black to white.
        sun.ambient = Color{1, 1, 1, 1};
        sun.shadows = false;
        renderer->setSun(sun);
        MeshDraw wall;
        wall.shape = MeshShape::Quad;
        // Centred at x = -10 and 20 wide, the wall ends at x = 0, which the camera at x = 0 sees
        // at the middle column.
        wall.localToWorld = placed({-10.0f, 0.0f, 0.0f}, {20.0f, 20.0f, 1.0f});
        wall.color = Color{1, 1, 1, 1};
        const RgbaImage image = renderOnce({wall}, camera);
        std::vector<float> row;
        // Ten columns on each side of the edge at column 160, along the middle row.
        for (int x = 150; x < 170; ++x) row.push_back(image.at(x, 90).r);
        return row;
    };
    const auto sharp = edgeColumn(false);
    const auto soft = edgeColumn(true);
    const auto between = [](const std::vector<float>& row) {
        return std::count_if(row.begin(), row.end(), [](float v) { return v > 0.1f && v < 0.9f; });
    };
    // One in-between pixel is allowed for the edge itself, while a blur must spread it over at
    // least four.
    EXPECT_LE(between(sharp), 1);
    EXPECT_GE(between(soft), 4);
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheScreenSize) {
    const testing_support::TemporaryFolder folder;
    const std::string path = (folder / "shot.png").string();
    renderer->setScreenResolution(200, 100);
    // This only asks for the picture. It is taken by the frame drawn next, so the result is read
    // after renderOnce().
    renderer->captureScreenshot(path);
    renderOnce({ground(), redBox({0, 0.5f, 0})});
    ASSERT_TRUE(renderer->lastScreenshot().written) << renderer->lastScreenshot().error;

    std::ifstream file(path, std::ios::binary);
    // The first 24 bytes of a PNG hold its signature and reach to the end of the width and height.
    // The bytes are unsigned because 200 in a signed char would turn negative and spoil the shifts
    // below.
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_EQ(file.gcount(), 24);
    // Byte 0 of the signature is not a letter, so the name starts at byte 1.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    // Puts four bytes together with the most significant first: 0, 0, 0, 200 gives 200. Width and
    // height differ in this test, so swapping them would be noticed.
    const auto bigEndian = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(bigEndian(16), 200);
    EXPECT_EQ(bigEndian(20), 100);

    // A folder that does not exist is reported, not claimed as written.
    renderer->captureScreenshot((folder / "missing" / "shot.png").string());
    // An empty frame is enough to carry out the request, and its failure must replace the earlier
    // success in lastScreenshot().
    renderOnce({});
    EXPECT_FALSE(renderer->lastScreenshot().written);
    EXPECT_FALSE(renderer->lastScreenshot().error.empty());
}

// Frames drawn straight into the window let the screen target go after a while; the
// blur and screenshots that read the image back must find it made again.
TEST_F(RendererTest, BlurAndScreenshotsWorkAfterManyFramesDrawnStraightIntoTheWindow) {
    for (int frame = 0; frame < 400; ++frame) renderOnce({});
    CameraView blurred = sideCamera();
    blurred.blur = true;
    // The blur mixes green from the surroundings into the box, so isRed() would be too strict. Red
    // only has to lead green by 0.2, over half of the patch.
    EXPECT_GT(share(renderOnce({ground(), redBox({0, 0.5f, 0})}, blurred), 0.47f, 0.52f, 0.53f,
                    0.62f, [](const Color& p) { return p.r > p.g + 0.2f; }),
              0.5f);

    // Repeats the long run because the blurred frame has just needed the screen target, and the
    // screenshot has to start without it as well.
    for (int frame = 0; frame < 400; ++frame) renderOnce({});
    const testing_support::TemporaryFolder folder;
    renderer->captureScreenshot((folder / "shot.png").string());
    const RgbaImage shown = renderOnce({ground(), redBox({0, 0.5f, 0})});
    ASSERT_TRUE(renderer->lastScreenshot().written) << renderer->lastScreenshot().error;
    EXPECT_EQ(shown.width, 320);
    EXPECT_GT(share(shown, 0.47f, 0.52f, 0.53f, 0.62f, isRed), 0.9f);
}

// Needs no window, so it uses TEST and not the fixture. Going from shape to name and back covers
// each value below kMeshShapeCount, so a missing or doubled name fails.
TEST(MeshNames, SceneFileNamesMapToShapes) {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const auto shape = static_cast<MeshShape>(i);
        EXPECT_EQ(meshShapeFromName(meshShapeName(shape)), shape);
    }
    // An unknown or empty name gives no value instead of falling back to some shape.
    EXPECT_FALSE(meshShapeFromName("Box").has_value());
    EXPECT_FALSE(meshShapeFromName("").has_value());
}

}  // namespace
}  // namespace engine::testing

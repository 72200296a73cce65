// The surfaces of the world: textures read from a folder and laid over a mesh's
// colour, the sky's clouds, the haze of distance, the highlight of paint and the
// darkening where an object stands on the ground.

#include <stb_image_write.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/RenderFixture.h"
#include "support/TemporaryFolder.h"

namespace engine::testing {
namespace {

constexpr int kSide = 256;

Mat4 placed(const Vec3& position, const Vec3& size) {
    return glm::scale(glm::translate(Mat4{1.0f}, position), size);
}

// Writes a square image of vertical stripes, `stripes` light and dark pairs across.
void writeStripes(const std::filesystem::path& path, int side, int stripes) {
    std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 3);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const uint8_t value = (x * stripes * 2 / side) % 2 ? 60 : 250;
            std::fill_n(pixels.begin() + (static_cast<ptrdiff_t>(y) * side + x) * 3, 3, value);
        }
    ASSERT_TRUE(stbi_write_png(path.string().c_str(), side, side, 3, pixels.data(), side * 3));
}

// Spread between the darkest and brightest red of a region (fractions, top-left origin).
float redSpread(const RgbaImage& image, float x0, float y0, float x1, float y1) {
    float low = 1.0f, high = 0.0f;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y)
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width);
             ++x) {
            low = std::min(low, image.at(x, y).r);
            high = std::max(high, image.at(x, y).r);
        }
    return high - low;
}

// A wall facing the camera, filling the middle of the view.
MeshDraw wall(float z = 0.0f) {
    MeshDraw box;
    box.localToWorld = placed({0.0f, 1.0f, z}, {4.0f, 4.0f, 0.5f});
    box.color = Color{0.8f, 0.8f, 0.8f, 1.0f};
    return box;
}

CameraView facingWall() {
    CameraView camera;
    camera.position = {0.0f, 1.0f, -6.0f};
    return camera;
}

class SurfaceTest : public RenderTest {
protected:
    RgbaImage renderOnce(const std::vector<MeshDraw>& meshes, CameraView camera = facingWall(),
                         SunLight sun = {}) {
        renderer->beginFrame();
        renderer->addCamera(camera);
        renderer->setSun(sun);
        for (const auto& mesh : meshes) renderer->addMesh(mesh);
        renderer->endFrame();
        return renderer->readScreen();
    }
    testing_support::TemporaryFolder folder;
};

TEST_F(SurfaceTest, ATextureShowsOnlyWhenItsFileCanBeRead) {
    writeStripes(folder / "stripes.png", kSide, 4);
    writeStripes(folder / "odd.png", 100, 4);
    struct Case {
        const char* name;
        const char* texture;
        bool drawn;
    };
    const Case cases[] = {
        {"a square file of the texture size", "stripes", true},
        {"no such file", "missing", false},
        {"a file of another size", "odd", false},
        {"no texture named", "", false},
    };
    renderer->setTextureFolder(folder.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int layer = renderer->textureLayer(c.texture);
        EXPECT_EQ(layer >= 0, c.drawn);
        // Asked again, the answer stays (a failed file is not read every frame).
        EXPECT_EQ(renderer->textureLayer(c.texture), layer);
        MeshDraw textured = wall();
        textured.textureLayer = layer;
        textured.textureTile = 2.0f;
        const float spread = redSpread(renderOnce({textured}), 0.42f, 0.35f, 0.58f, 0.5f);
        if (c.drawn) {
            EXPECT_GT(spread, 0.3f);
        } else {
            EXPECT_LT(spread, 0.05f);
        }
    }
}

TEST_F(SurfaceTest, AWorldTextureStaysInPlaceAndAnObjectTextureTravelsWithTheMesh) {
    writeStripes(folder / "stripes.png", kSide, 1);
    renderer->setTextureFolder(folder.path());
    const int layer = renderer->textureLayer("stripes");
    ASSERT_GE(layer, 0);
    struct Case {
        const char* name;
        TextureSpace space;
        bool patternMoves;
    };
    const Case cases[] = {
        {"world", TextureSpace::World, false},
        {"object", TextureSpace::Object, true},
    };
    // One stripe pair per 2 m: moved by 1 m, a pattern that travels with the wall
    // turns light where it was dark; one fixed in the world does not.
    const auto sample = [&](TextureSpace space, float x) {
        MeshDraw textured = wall();
        textured.localToWorld = placed({x, 1.0f, 0.0f}, {8.0f, 4.0f, 0.5f});
        textured.textureLayer = layer;
        textured.textureTile = 2.0f;
        textured.textureSpace = space;
        return renderOnce({textured}).at(160, 70).r;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float moved = std::abs(sample(c.space, 0.0f) - sample(c.space, 1.0f));
        if (c.patternMoves) {
            EXPECT_GT(moved, 0.3f);
        } else {
            EXPECT_LT(moved, 0.05f);
        }
    }
}

TEST_F(SurfaceTest, CloudsCrossTheSkyWhenTheirTextureIsThere) {
    struct Case {
        const char* name;
        bool cloudFile;
        bool cloudy;
    };
    // Without first: a texture once read stays, whatever folder comes after.
    const Case cases[] = {{"without", false, false}, {"with clouds", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TemporaryFolder textures;
        if (c.cloudFile) writeStripes(textures / "clouds.png", kSide, 3);
        renderer->setTextureFolder(textures.path());
        CameraView up = facingWall();
        up.rotation = glm::angleAxis(glm::radians(-60.0f), kRight);
        const RgbaImage image = renderOnce({}, up);
        // The sky's gradient alone changes little across the top of the view.
        const float spread = redSpread(image, 0.0f, 0.0f, 1.0f, 0.3f);
        if (c.cloudy) {
            EXPECT_GT(spread, 0.2f);
        } else {
            EXPECT_LT(spread, 0.15f);
        }
    }
}

TEST_F(SurfaceTest, DistanceFadesIntoTheHorizonOnlyUnderASky) {
    struct Case {
        const char* name;
        ClearMode clear;
        bool hazy;
    };
    const Case cases[] = {{"sky", ClearMode::Sky, true},
                          {"backdrop", ClearMode::SolidColor, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CameraView camera = facingWall();
        camera.clear = c.clear;
        camera.skyHorizon = Color{0.0f, 0.0f, 1.0f, 1.0f};
        const auto blueOf = [&](float z, float size) {
            MeshDraw red = wall(z);
            red.localToWorld = placed({0.0f, 1.0f, z}, {size, size, 0.5f});
            red.color = Color{1.0f, 0.0f, 0.0f, 1.0f};
            return renderOnce({red}, camera).at(160, 90).b;
        };
        // Sized to fill the same part of the view near and far.
        const float near = blueOf(0.0f, 4.0f), far = blueOf(394.0f, 4.0f * 400.0f / 6.0f);
        if (c.hazy) {
            EXPECT_GT(far, near + 0.3f);
        } else {
            EXPECT_NEAR(far, near, 0.02f);
        }
    }
}

TEST_F(SurfaceTest, ContactShadeDarkensOnlyTheFootOfAMesh) {
    SunLight sun;
    sun.shadows = false;
    const auto footAndMiddle = [&](float shade) {
        MeshDraw standing = wall();
        standing.contactShade = shade;
        const RgbaImage image = renderOnce({standing}, facingWall(), sun);
        // Rows near the wall's bottom edge (y = -1) and at its middle.
        int bottom = 0;
        for (int y = image.height - 1; y > 0; --y)
            if (image.at(160, y).r > 0.2f && image.at(160, y).b < image.at(160, y).r + 0.05f &&
                std::abs(image.at(160, y).r - image.at(160, y).g) < 0.02f) {
                bottom = y;
                break;
            }
        return std::pair{image.at(160, bottom - 2).r, image.at(160, 70).r};
    };
    const auto [plainFoot, plainMiddle] = footAndMiddle(0.0f);
    const auto [shadedFoot, shadedMiddle] = footAndMiddle(1.0f);
    EXPECT_LT(shadedFoot, plainFoot - 0.1f);
    EXPECT_NEAR(shadedMiddle, plainMiddle, 0.01f);
}

TEST_F(SurfaceTest, SpecularPaintCatchesTheSun) {
    // The sun behind the camera, so a ball facing it shows the highlight to the camera.
    SunLight sun;
    sun.direction = glm::normalize(Vec3{0.0f, -0.3f, 1.0f});
    sun.shadows = false;
    const auto brightest = [&](float specular) {
        MeshDraw ball = wall();
        ball.shape = MeshShape::Sphere;
        ball.localToWorld = placed({0.0f, 1.0f, 0.0f}, {3.0f, 3.0f, 3.0f});
        ball.color = Color{0.6f, 0.1f, 0.1f, 1.0f};
        ball.specular = specular;
        CameraView camera = facingWall();
        camera.clear = ClearMode::SolidColor;
        camera.background = Color{0.0f, 0.0f, 0.0f, 1.0f};
        const RgbaImage image = renderOnce({ball}, camera, sun);
        float high = 0.0f;
        for (int y = 40; y < 140; ++y)
            for (int x = 110; x < 210; ++x) high = std::max(high, image.at(x, y).g);
        return high;
    };
    EXPECT_GT(brightest(1.0f), brightest(0.0f) + 0.3f);
}

}  // namespace
}  // namespace engine::testing

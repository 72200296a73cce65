// The world textures' array as it fills: it starts small and grows, and every texture
// read before a growth keeps its layer, its pixels and its mip levels.

#include <stb_image_write.h>

#include "engine/render/GlFunctions.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/render/RenderFixture.h"
#include "engine/render/TextureLibrary.h"
#include "support/TemporaryFolder.h"

namespace engine::testing {
namespace {

constexpr int kSide = TextureLibrary::kTextureSide;

// A colour of its own for each texture, so a layer that moved or was lost shows.
std::array<uint8_t, 4> colourOf(int index) {
    return {static_cast<uint8_t>(20 + 13 * index), static_cast<uint8_t>(240 - 11 * index),
            static_cast<uint8_t>(index % 2 ? 200 : 40), 255};
}

void writeSolid(const std::filesystem::path& path, const std::array<uint8_t, 4>& colour) {
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = colour[i % 4];
    ASSERT_TRUE(stbi_write_png(path.string().c_str(), kSide, kSide, 4, pixels.data(), kSide * 4));
}

// The first texel of every layer of one mip level of the array.
std::vector<std::array<uint8_t, 4>> firstTexels(GLuint array, int level, int layers) {
    const int side = std::max(1, kSide >> level);
    std::vector<uint8_t> texels(static_cast<size_t>(side) * side * 4 * layers);
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    std::vector<std::array<uint8_t, 4>> found;
    for (int layer = 0; layer < layers; ++layer) {
        const uint8_t* at = texels.data() + static_cast<size_t>(side) * side * 4 * layer;
        found.push_back({at[0], at[1], at[2], at[3]});
    }
    return found;
}

TEST_F(RenderTest, TexturesKeepTheirLayersAndPixelsWhileTheArrayGrows) {
    testing_support::TemporaryFolder folder;
    constexpr int kTextures = TextureLibrary::kMaxLayers + 1;
    for (int i = 0; i < kTextures; ++i)
        writeSolid(folder / ("t" + std::to_string(i) + ".png"), colourOf(i));
    TextureLibrary library;
    library.setFolder(folder.path());
    EXPECT_EQ(library.layersAllocated(), TextureLibrary::kFirstLayers);

    struct Step {
        int read;       // textures read so far
        int allocated;  // layers the array then holds
    };
    const Step steps[] = {{4, 4}, {5, 8}, {8, 8}, {9, 16}, {16, 16}};
    int read = 0;
    for (const Step& step : steps) {
        for (; read < step.read; ++read)
            ASSERT_EQ(library.layer("t" + std::to_string(read)), read) << "texture " << read;
        EXPECT_EQ(library.layersAllocated(), step.allocated) << "after " << step.read;
        // Level 0 as read, and the smallest level (one texel) made from it again.
        for (int level : {0, 8}) {
            const auto texels = firstTexels(library.texture(), level, step.allocated);
            for (int i = 0; i < step.read; ++i)
                EXPECT_EQ(texels[i], colourOf(i))
                    << "layer " << i << ", mip level " << level << ", after " << step.read;
        }
    }
    EXPECT_EQ(library.layer("t" + std::to_string(kTextures - 1)), -1) << "no room past the last";
    EXPECT_EQ(library.layer("t3"), 3) << "a texture read before is not read again";
}

}  // namespace
}  // namespace engine::testing

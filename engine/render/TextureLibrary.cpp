#include "engine/render/TextureLibrary.h"

#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

namespace {

constexpr size_t kLayerBytes =
    size_t{TextureLibrary::kTextureSide} * TextureLibrary::kTextureSide * 4;

// A new array of `layers` layers, bound, with every mip level allocated and nothing in it.
GLuint makeArray(int layers) {
    GLuint array = 0;
    glGenTextures(1, &array);
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
    // Mip levels for the whole chain: distant ground would shimmer without them.
    // (Nearest level, not blended between two: half the cost on a software renderer.)
    int levels = 1;
    for (int side = TextureLibrary::kTextureSide; side > 1; side /= 2) ++levels;
    for (int level = 0, side = TextureLibrary::kTextureSide; level < levels;
         ++level, side = std::max(1, side / 2))
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, side, side, layers, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return array;
}

}  // namespace

TextureLibrary::TextureLibrary() : array(makeArray(kFirstLayers)), allocated(kFirstLayers) {
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

TextureLibrary::~TextureLibrary() { glDeleteTextures(1, &array); }

void TextureLibrary::setFolder(std::filesystem::path textureFolder) {
    folder = std::move(textureFolder);
    // Names that failed in another folder may exist in this one.
    std::erase_if(entries, [](const Entry& entry) { return entry.layer < 0; });
}

int TextureLibrary::layer(std::string_view name) {
    if (name.empty()) return -1;
    for (const Entry& entry : entries)
        if (entry.name == name) return entry.layer;
    std::string key{name};
    const int found = read(key);
    entries.push_back({std::move(key), found});
    return found;
}

int TextureLibrary::read(const std::string& name) {
    if (layersUsed >= kMaxLayers) {
        spdlog::warn("texture '{}': no room for more than {} textures", name, kMaxLayers);
        return -1;
    }
    const std::filesystem::path path = folder / (name + ".png");
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(path.string().c_str(), &width, &height, &channels, 4), &stbi_image_free);
    if (!pixels) {
        spdlog::warn("texture '{}': cannot read {}", name, path.string());
        return -1;
    }
    if (width != kTextureSide || height != kTextureSide) {
        spdlog::warn("texture '{}': {}x{} pixels, textures are {}x{}", name, width, height,
                     kTextureSide, kTextureSide);
        return -1;
    }
    if (layersUsed == allocated) grow();
    const int layer = layersUsed++;
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kTextureSide, kTextureSide, 1, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.get());
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return layer;
}

// The textures read so far move into an array of twice the layers; their mip levels
// are made again from them with the next texture's.
void TextureLibrary::grow() {
    std::vector<unsigned char> kept(kLayerBytes * static_cast<size_t>(layersUsed));
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
    glDeleteTextures(1, &array);
    allocated = std::min(kMaxLayers, allocated * 2);
    array = makeArray(allocated);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, 0, kTextureSide, kTextureSide, layersUsed,
                    GL_RGBA, GL_UNSIGNED_BYTE, kept.data());
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

}  // namespace engine

#include "engine/render/PictureAtlas.h"

#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Texels between pictures, so filtering at an edge never reads a neighbour.
constexpr int kPadding = 2;

}  // namespace

std::optional<Picture> PictureAtlas::find(const std::string& file) {
    if (const auto known = pictures.find(file); known != pictures.end()) return known->second;
    std::optional<Picture>& entry = pictures[file];
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        spdlog::warn("picture '{}' cannot be read: {}", file, stbi_failure_reason());
        return entry;
    }
    int x = 0, y = 0;
    if (!reserve(width, height, x, y)) {
        spdlog::warn("picture '{}' ({} x {}) does not fit the interface's pictures", file, width,
                     height);
        stbi_image_free(pixels);
        return entry;
    }
    // Rows are held only down to the lowest picture: one world's thumbnails fill a
    // quarter of the atlas, and the rest would be 12 MB of zeros.
    const size_t bytes = static_cast<size_t>(y + height) * kSize * 4;
    if (rgba.size() < bytes) rgba.resize(bytes, 0);
    for (int row = 0; row < height; ++row) {
        std::memcpy(rgba.data() + (static_cast<size_t>(y + row) * kSize + x) * 4,
                    pixels + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
    }
    stbi_image_free(pixels);
    dirtyFirst = dirtyLast > dirtyFirst ? std::min(dirtyFirst, y) : y;
    dirtyLast = std::max(dirtyLast, y + height);
    // Half a texel in from the edge: linear filtering stays inside the picture.
    const float size = static_cast<float>(kSize);
    entry = Picture{
        Rect{(static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size,
             (static_cast<float>(width) - 1.0f) / size, (static_cast<float>(height) - 1.0f) / size},
        width, height};
    return entry;
}

void PictureAtlas::markUploaded() { dirtyFirst = dirtyLast = 0; }

bool PictureAtlas::reserve(int width, int height, int& x, int& y) {
    if (width <= 0 || height <= 0 || width > kSize || height > kSize) return false;
    if (shelfX + width > kSize) {
        shelfY += shelfHeight + kPadding;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + height > kSize) return false;
    x = shelfX;
    y = shelfY;
    shelfX += width + kPadding;
    shelfHeight = std::max(shelfHeight, height);
    return true;
}

}  // namespace engine

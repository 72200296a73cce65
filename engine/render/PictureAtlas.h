#pragma once
// Private: the interface's pictures (PNG files such as level thumbnails), each read
// once and packed into one shared RGBA texture, so pictures, shapes and text still
// draw in a single call. The GL side uploads the changed rows.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Draw2D.h"

namespace engine {

class PictureAtlas {
public:
    static constexpr int kSize = 2048;  // texels per side

    // The picture of this PNG file, read and packed on first use; nothing when the
    // file cannot be read or no longer fits. A failed file is not tried again.
    std::optional<Picture> find(const std::string& file);

    // RGBA texels, kSize * 4 bytes a row, row 0 at v = 0; rows below the lowest
    // picture are not held (they are empty). Rows [dirtyFirstRow, dirtyLastRow)
    // always are.
    const std::vector<uint8_t>& texels() const { return rgba; }
    // Rows changed since the last markUploaded(), [first, last); empty when clean.
    int dirtyFirstRow() const { return dirtyFirst; }
    int dirtyLastRow() const { return dirtyLast; }
    void markUploaded();

private:
    bool reserve(int width, int height, int& x, int& y);

    std::unordered_map<std::string, std::optional<Picture>> pictures;
    std::vector<uint8_t> rgba;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    int dirtyFirst = 0, dirtyLast = 0;
};

}  // namespace engine

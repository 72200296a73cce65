// The glyph atlas holds coverage rows only down to its lowest glyph, yet every row the
// interface pass is told to upload is there: while it fills, once it is full, and
// after it is emptied for a new frame.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/TextAtlas.h"

namespace engine {
namespace {

// Rows the atlas holds, and whether the rows it asks to upload are among them.
int rowsHeld(const TextAtlas& atlas) {
    return static_cast<int>(atlas.texels().size() / TextAtlas::kSize);
}
bool dirtyRowsHeld(const TextAtlas& atlas) {
    return atlas.dirtyLastRow() <= atlas.dirtyFirstRow() || atlas.dirtyLastRow() <= rowsHeld(atlas);
}

TEST(TextAtlas, HoldsTheRowsItUploadsWhileFillingAndAfterEmptying) {
    TextAtlas atlas;
    EXPECT_LT(rowsHeld(atlas), TextAtlas::kSize / 8) << "a new atlas holds hardly any rows";

    const Glyph& small = atlas.glyph(FontFace::Latin, 24, U'W');
    ASSERT_GT(small.height, 0);
    ASSERT_TRUE(dirtyRowsHeld(atlas));
    const int top = static_cast<int>(small.v0 * TextAtlas::kSize);
    const int left = static_cast<int>(small.u0 * TextAtlas::kSize);
    int inked = 0;
    for (int y = top; y < top + small.height; ++y)
        for (int x = left; x < left + small.width; ++x)
            inked += atlas.texels()[static_cast<size_t>(y) * TextAtlas::kSize + x] > 0;
    EXPECT_GT(inked, small.width * small.height / 4) << "the glyph's ink is in its rows";
    atlas.markUploaded();

    // The largest glyphs, until there is no room for another.
    int packed = 0;
    for (char32_t letter = U'A'; packed < 4000; letter = letter == U'Z' ? U'A' : letter + 1) {
        const int size = 120 + packed % 137;  // a new key each time, so each is packed
        const Glyph& big = atlas.glyph(FontFace::Latin, size, letter);
        ASSERT_TRUE(dirtyRowsHeld(atlas)) << "glyph " << packed;
        ++packed;
        if (big.height == 0) break;
    }
    ASSERT_LT(packed, 4000) << "the atlas never filled";
    EXPECT_GT(rowsHeld(atlas), TextAtlas::kSize * 7 / 8) << "a full atlas holds its rows";

    atlas.beginFrame();
    EXPECT_EQ(atlas.dirtyFirstRow(), 0);
    EXPECT_EQ(atlas.dirtyLastRow(), rowsHeld(atlas)) << "emptied: every row held is sent again";
    EXPECT_TRUE(std::all_of(atlas.texels().begin(), atlas.texels().end(),
                            [](uint8_t texel) { return texel == 0; }));
    EXPECT_GT(atlas.glyph(FontFace::Latin, 24, U'W').height, 0) << "room again after emptying";
}

}  // namespace
}  // namespace engine

// Draws the 41 easing curves into one PNG sheet, to help pick an easing for a
// tween: one cell per curve in the order of their numbers, the curve in black over
// a grey band from the begin value (bottom line) to the end value (top line), so
// Back and Elastic show where they overshoot. The cell's number is the value to
// write in a scene file; the name is in level/Ease.h.
//
//   ease_sheet OUT.png

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "level/Equations.h"

namespace {

constexpr int kColumns = 8;
constexpr int kRows = (kEaseCount + kColumns - 1) / kColumns;
constexpr int kCell = 140;   // pixels
constexpr int kMargin = 30;  // pixels above and below the band, room for overshoot
constexpr int kWidth = kColumns * kCell;
constexpr int kHeight = kRows * kCell;

struct Canvas {
    std::vector<unsigned char> pixels = std::vector<unsigned char>(kWidth * kHeight * 3, 255);
    void set(int x, int y, unsigned char shade) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        for (int channel = 0; channel < 3; ++channel)
            pixels[(y * kWidth + x) * 3 + channel] = shade;
    }
};

// 3x5 digits, one row of three bits per line, for the cell numbers.
constexpr std::array<std::array<unsigned char, 5>, 10> kDigits = {{{7, 5, 5, 5, 7},
                                                                   {2, 6, 2, 2, 7},
                                                                   {7, 1, 7, 4, 7},
                                                                   {7, 1, 7, 1, 7},
                                                                   {5, 5, 7, 1, 1},
                                                                   {7, 4, 7, 1, 7},
                                                                   {7, 4, 7, 5, 7},
                                                                   {7, 1, 1, 1, 1},
                                                                   {7, 5, 7, 5, 7},
                                                                   {7, 5, 7, 1, 7}}};

void drawNumber(Canvas& canvas, int number, int left, int top) {
    const int scale = 3;
    const int digits[2] = {number / 10, number % 10};
    for (int d = 0; d < 2; ++d) {
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (((kDigits[digits[d]][row] >> (2 - column)) & 1) == 0) continue;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        canvas.set(left + d * 4 * scale + column * scale + dx,
                                   top + row * scale + dy, 200);
                    }
                }
            }
        }
    }
}

void drawCell(Canvas& canvas, int index) {
    const int left = (index % kColumns) * kCell;
    const int top = (index / kColumns) * kCell;
    const int bottom = top + kCell - kMargin;  // the begin value
    const int band = kCell - 2 * kMargin;      // pixels from begin to end
    for (int y = top + kMargin; y <= bottom; ++y) {
        for (int x = left + 6; x < left + kCell - 6; ++x) canvas.set(x, y, 235);
    }
    for (int x = left; x < left + kCell; ++x) canvas.set(x, top, 170);
    for (int y = top; y < top + kCell; ++y) canvas.set(left, y, 170);
    drawNumber(canvas, index, left + 8, top + 6);

    const auto ease = static_cast<Ease>(index);
    const int span = kCell - 12;
    int previous = -1;
    for (int step = 0; step <= span; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(span);
        const float value = Equations::ChangeFloat(t, 0.0f, 1.0f, 1.0f, ease);
        const int y = bottom - static_cast<int>(std::lround(value * static_cast<float>(band)));
        const int x = left + 6 + step;
        // Join to the last point so steep parts stay unbroken.
        const int from = previous < 0 ? y : previous;
        for (int line = std::min(from, y); line <= std::max(from, y); ++line) {
            canvas.set(x, line, 0);
            canvas.set(x, line + 1, 0);
        }
        previous = y;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ease_sheet OUT.png\n");
        return 2;
    }
    Canvas canvas;
    for (int index = 0; index < kEaseCount; ++index) drawCell(canvas, index);
    if (stbi_write_png(argv[1], kWidth, kHeight, 3, canvas.pixels.data(), kWidth * 3) == 0) {
        std::fprintf(stderr, "ease_sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d curves, %dx%d pixels\n", argv[1], kEaseCount, kWidth, kHeight);
    return 0;
}

// Draws the game's application icon (a red stunt car leaping off a ramp over the
// desert at dusk) as square PNGs of the given sizes, for the desktop's icon theme:
//   draw_icon OUTPUT_FOLDER SIZE...   writes OUTPUT_FOLDER/sidestunt-SIZE.png
// Shapes are filled with 4 x 4 samples a pixel, so every size is drawn, not scaled.

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Whether the point (x, y), both 0..1 with y down, lies inside the rounded square.
bool insideTile(float x, float y) {
    constexpr float kRadius = 0.18f;
    const float dx = std::max({kRadius - x, 0.0f, x - (1.0f - kRadius)});
    const float dy = std::max({kRadius - y, 0.0f, y - (1.0f - kRadius)});
    return x >= 0 && x <= 1 && y >= 0 && y <= 1 && dx * dx + dy * dy <= kRadius * kRadius;
}

// A point turned by `angle` radians about (cx, cy).
void turn(float& x, float& y, float cx, float cy, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float dx = x - cx, dy = y - cy;
    x = cx + dx * c - dy * s;
    y = cy + dx * s + dy * c;
}

// The colour of the icon at (x, y), 0..1 with y down; transparent outside the tile.
Rgba colourAt(float x, float y) {
    if (!insideTile(x, y)) return {0, 0, 0, 0};
    const Rgba skyTop{0.20f, 0.42f, 0.80f, 1}, horizon{0.98f, 0.72f, 0.40f, 1};
    const Rgba sand{0.86f, 0.64f, 0.36f, 1}, ramp{0.52f, 0.33f, 0.20f, 1};
    const Rgba red{0.86f, 0.14f, 0.11f, 1}, glass{0.20f, 0.26f, 0.34f, 1};
    const Rgba tyre{0.08f, 0.08f, 0.09f, 1}, hub{0.75f, 0.75f, 0.78f, 1};
    Rgba out = mix(skyTop, horizon, std::clamp(y / 0.72f, 0.0f, 1.0f));
    // The sun low over the dunes.
    if ((x - 0.76f) * (x - 0.76f) + (y - 0.58f) * (y - 0.58f) < 0.012f)
        out = {1.0f, 0.90f, 0.62f, 1};
    if (y > 0.72f + 0.03f * std::sin(x * 7.0f)) out = sand;
    // The ramp: a wedge rising to the right up to the car's take-off.
    if (x > 0.06f && x < 0.40f && y < 0.80f && y > 0.80f - (x - 0.06f) * 0.55f) out = ramp;

    // The car, nose up in the air after the ramp.
    float cx = x, cy = y;
    turn(cx, cy, 0.60f, 0.42f, 0.30f);
    const bool body = cx > 0.38f && cx < 0.84f && cy > 0.40f && cy < 0.50f;
    const bool cabin = cx > 0.48f && cx < 0.70f && cy > 0.31f && cy <= 0.40f &&
                       cx - 0.48f > (0.40f - cy) * 0.6f && 0.70f - cx > (0.40f - cy) * 0.9f;
    if (body) out = red;
    if (cabin) out = (cx > 0.52f && cx < 0.66f && cy > 0.34f) ? glass : red;
    for (const float wheel : {0.46f, 0.76f}) {
        const float d = (cx - wheel) * (cx - wheel) + (cy - 0.51f) * (cy - 0.51f);
        if (d < 0.0050f) out = d < 0.0012f ? hub : tyre;
    }
    return out;
}

bool drawIcon(const std::filesystem::path& file, int size) {
    constexpr int kSamples = 4;
    std::vector<unsigned char> pixels(static_cast<size_t>(size * size * 4));
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / kSamples) / size;
                    const float y = (static_cast<float>(py) + (sy + 0.5f) / kSamples) / size;
                    const Rgba c = colourAt(x, y);
                    // Premultiplied, so the tile's rounded edge blends into nothing.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            unsigned char* out = &pixels[static_cast<size_t>((py * size + px) * 4)];
            const float alpha = sum.a / (kSamples * kSamples);
            const auto channel = [&](float premultiplied) {
                const float value = sum.a > 0 ? premultiplied / sum.a : 0.0f;
                return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
            };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<unsigned char>(std::lround(alpha * 255));
        }
    }
    return stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "size %s: give 16 to 1024 pixels\n", argv[i]);
            return 2;
        }
        const std::filesystem::path file = folder / ("sidestunt-" + std::to_string(size) + ".png");
        if (!drawIcon(file, size)) {
            std::fprintf(stderr, "could not write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

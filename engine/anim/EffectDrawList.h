#pragma once
// What the renderer needs of this frame's particles and trails, in world space.
// Animation::collectEffects fills it; keep one list and reuse it every frame, so
// that once its vectors have grown no frame allocates.
//
// Particles are camera-facing quads, `size` metres across, centred on `position`;
// each batch is one particle system (draw it with one call). A trail ribbon is a
// strip through its points, oldest first, `width` metres wide at each point; a flat
// ribbon lies on the ground (its width along the horizontal perpendicular of the
// strip, facing +Y), the others turn their width toward the camera.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ParticleQuad {
    Vec3 position{0.0f};
    float size = 1.0f;
    Color color;
};

struct ParticleBatch {
    uint32_t first = 0;  // index into EffectDrawList::particles
    uint32_t count = 0;
    bool additive = false;  // fire and sparks add light; smoke blends
};

struct TrailPoint {
    Vec3 position{0.0f};
    float width = 0.1f;
    Color color;
};

struct TrailRibbon {
    uint32_t first = 0;  // index into EffectDrawList::trailPoints
    uint32_t count = 0;
    bool flat = true;
};

struct EffectDrawList {
    std::vector<ParticleQuad> particles;
    std::vector<ParticleBatch> particleBatches;
    std::vector<TrailPoint> trailPoints;
    std::vector<TrailRibbon> ribbons;

    void clear() {
        particles.clear();
        particleBatches.clear();
        trailPoints.clear();
        ribbons.clear();
    }
};

}  // namespace engine

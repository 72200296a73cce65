#pragma once
// A ribbon left behind by a moving object: skid marks. While emitting, the trail
// drops a point wherever its object has moved `minVertexDistance` metres since the
// last one; points older than `time` seconds of game time fade out of the ribbon (0:
// they stay). The newest point is `startWidth` wide, the oldest `endWidth`; colour is
// `color` with the alpha running down to `color.a × tailAlpha` at the oldest point.
// Points are kept in a ring of `maxPoints` made when the trail is created (the oldest goes
// when it is full), so a running trail never allocates.
//
// Detach() unparents the trail's object where it is and stops emitting, so the
// ribbon stays on the ground when the wheel that drew it drives on.
// Methods callable by name: "Detach", "Clear".

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

struct EffectDrawList;

class TrailRenderer : public Behaviour {
public:
    void Detach();
    void Clear();
    int pointCount() const { return static_cast<int>(count); }
    // World position of a point, 0 the oldest.
    Vec3 point(int index) const;

    // Drops and expires points (called once a frame by the Animation system).
    void step();
    // Appends the ribbon, when it has two points or more.
    void collect(EffectDrawList& out) const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void validate(std::vector<std::string>& problems) const override;

    float time = 5.0f;               // seconds a point lasts; 0: forever
    float minVertexDistance = 0.1f;  // metres
    float startWidth = 0.3f;         // metres
    float endWidth = 0.3f;
    Color color{0.1f, 0.1f, 0.1f, 0.8f};
    float tailAlpha = 1.0f;
    int maxPoints = 256;
    // The ring is made whole at creation; beyond this a scene value is a mistake.
    static constexpr int kMostPoints = 65536;
    bool emitting = true;
    bool flat = true;  // lies on the ground; false: faces the camera

private:
    struct Point {
        Vec3 position{0.0f};
        double born = 0.0;  // scaled game time
    };
    const Point& at(size_t index) const { return ring[(oldest + index) % ring.size()]; }
    void fitRing();
    void add(const Vec3& position, double now);

    std::vector<Point> ring;
    size_t oldest = 0;
    size_t count = 0;
};

}  // namespace engine

// One frame of a busy course through the world's frame loop: 500 boxes, 50 text
// labels and 20 shape images (interface widgets on a canvas), 5 particle systems
// of 200 particles and 4 skid trails, drawn offscreen at 1280x720. Prints frames
// per second, draw calls per frame (target below 60) and heap allocations per
// frame once warm (target 0).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "AllocationCounter.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

constexpr int kBoxes = 500;
constexpr int kLabels = 50;
constexpr int kImages = 20;
constexpr int kParticleSystems = 5;
constexpr int kParticlesEach = 200;
constexpr int kTrails = 4;
constexpr int kWarmFrames = 30;
constexpr int kMeasuredFrames = 300;

// The HUD as interface widgets: labels whose text changes every frame and gauge
// images whose fill changes, under one canvas.
class Hud : public engine::Behaviour {
public:
    // Builds the widgets once as children of the HUD object and keeps raw pointers to their
    // components. onFrame uses those pointers without a null check, so this has to run first.
    void onFirstFrame() override {
        for (int i = 0; i < kLabels; ++i) {
            // Labels form a grid of five columns and ten rows. Label 7, for example, falls in
            // column 2, row 1, at (500, -60).
            engine::SceneObject* object = world().createObject("Label", &transform());
            place(object, {20.0f + (i % 5) * 240.0f, -20.0f - (i / 5) * 40.0f}, {220, 32});
            labels[i] = object->addComponent<engine::Text>();
            labels[i]->fontSize = 20;
            labels[i]->alignment = engine::TextAnchor::MiddleLeft;
        }
        for (int i = 0; i < kImages; ++i) {
            engine::SceneObject* object = world().createObject("Gauge", &transform());
            place(object, {20.0f + i * 60.0f, -640.0f}, {50, 50});
            gauges[i] = object->addComponent<engine::Image>();
            gauges[i]->sprite = kSprites[i % 6];
            gauges[i]->color = engine::Color{1.0f, 0.8f, 0.1f, 0.9f};
            gauges[i]->fillMethod = engine::FillMethod::Radial;
        }
    }
    void onFrame() override {
        const int frame = static_cast<int>(world().time().frameCount);
        for (int i = 0; i < kLabels; ++i) {
            // Formatting into the fixed member buffer needs no temporary string, which matters
            // because main counts heap allocations. The modulo keeps the number to three digits,
            // so the longer text takes at most 19 bytes in UTF-8 plus the terminator, well within
            // the 64.
            std::snprintf(text, sizeof text, i % 5 == 0 ? "免费 Coins %d/20" : "Score %d",
                          (frame + i) % 1000);
            labels[i]->text.assign(text);
        }
        // The factor 7 staggers the gauges: at frame 50, gauge 10 gets (50 + 70) % 100 = 20, a
        // fill of 0.20. Fill climbs to 0.99 and then wraps to 0.
        for (int i = 0; i < kImages; ++i)
            gauges[i]->fillAmount = static_cast<float>((frame + i * 7) % 100) / 100.0f;
    }

private:
    static constexpr const char* kSprites[] = {"rect", "rounded", "circle",
                                               "star", "padlock", "arrow"};
    // Top-left anchored, at `at` canvas units from the canvas's top-left corner.
    static void place(engine::SceneObject* object, engine::Vec2 at, engine::Vec2 size) {
        auto* rect = object->addComponent<engine::Layout>();
        // Anchors and pivot share the top-left corner and y points up, so callers pass a negative
        // y to move a widget down.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
        rect->offset = at;
        rect->size = size;
    }
    engine::Text* labels[kLabels] = {};
    engine::Image* gauges[kImages] = {};
    char text[64] = {};
};

// A box that bobs, so the shadow map and instance data change each frame.
class Bobbing : public engine::Behaviour {
public:
    void onFrame() override {
        phase += world().time().deltaTime();
        // The position is read back so that x and z, set when the box was placed, survive; only
        // the height is replaced.
        engine::Vec3 at = transform().localPosition();
        // Height swings between 0.3 and 0.7. Phases start at 0 and advance by the same frame time,
        // so the boxes move in step.
        at.y = 0.5f + 0.2f * std::sin(phase);
        transform().setLocalPosition(at);
    }
    float phase = 0.0f;
};

// A wheel driving in circles on the ground, drawing a skid trail behind it.
class Circling : public engine::Behaviour {
public:
    void onFrame() override {
        // 1.5 radians a second at radius 4 is about 6 units a second, or 0.2 units per frame at
        // the 1/30 second step main uses.
        phase += world().time().deltaTime() * 1.5f;
        transform().setWorldPosition(
            centre + engine::Vec3{std::cos(phase) * 4.0f, 0.02f, std::sin(phase) * 4.0f});
    }
    engine::Vec3 centre{0.0f};
    float phase = 0.0f;
};

// Smoke that keeps its pool full: every frame has births and deaths.
void addSmoke(engine::World& world, int index) {
    engine::SceneObject* object = world.createObject("Smoke");
    object->transform().setWorldPosition({index * 8.0f - 16.0f, 1.0f, 4.0f});
    world.holdHooks();
    // The component is added and filled in between holdHooks and releaseHooks, so its settings are
    // complete by the time the hooks are released.
    auto* smoke = object->addComponent<engine::ParticleSystem>();
    smoke->capacity = kParticlesEach;
    // Twice the capacity per second with a lifetime of about one second asks for some 400 live
    // particles where 200 fit, so the pool stays at its limit.
    smoke->emissionRate = 2.0f * kParticlesEach;
    smoke->lifetime = 1.0f;
    smoke->startSpeed = 1.5f;
    smoke->startSize = 0.4f;
    smoke->randomness = 0.3f;
    smoke->startColor = engine::Color{0.8f, 0.8f, 0.8f, 0.7f};
    smoke->endColor = engine::Color{0.9f, 0.9f, 0.9f, 0.0f};
    world.releaseHooks({object});
}

void addSkidTrail(engine::World& world, int index) {
    engine::SceneObject* wheel = world.createObject("Wheel");
    wheel->addComponent<Circling>()->centre = {index * 10.0f - 15.0f, 0.0f, -4.0f};
    // The skid object is a child of the wheel, so the trail's position follows the circling
    // without code of its own.
    engine::SceneObject* skid = world.createObject("Skid", &wheel->transform());
    world.holdHooks();
    auto* trail = skid->addComponent<engine::TrailRenderer>();
    // Two seconds of driving cover about 12 units, or 60 steps of 0.2, so a trail stays well under
    // its 128 points.
    trail->time = 2.0f;
    trail->minVertexDistance = 0.2f;
    trail->maxPoints = 128;
    world.releaseHooks({skid});
}

}  // namespace

int main(int argc, char** argv) {
    engine::WindowSettings settings;
    settings.headless = true;
    settings.vsync = false;
    engine::TypeRegistry registry;
    engine::registerRenderTypes(registry);
    engine::registerAnimTypes(registry);
    // Later locals hold on to earlier ones, and destruction runs in reverse, so the world outlives
    // the animation, renderer and interface built on it. Keep this order of declarations.
    engine::World world(registry);
    engine::Animation animation(world, ".");
    world.services().animation = &animation;
    world.addSystem(animation);
    engine::Window window(settings);
    engine::Renderer renderer(window);
    renderer.connect(world);
    engine::Interface ui(world);
    ui.connect();

    engine::SceneObject* camera = world.createObject("Main Camera");
    camera->transform().setWorldPosition({0.0f, 4.0f, -25.0f});
    camera->transform().setEulerAngles({8.0f, 0.0f, 0.0f});
    camera->addComponent<engine::Camera>();
    world.createObject("Sun")->addComponent<engine::Light>();
    engine::SceneObject* ground = world.createObject("Ground");
    auto* plane = ground->addComponent<engine::MeshRenderer>();
    plane->mesh = engine::MeshShape::Plane;
    plane->size = {200.0f, 1.0f, 60.0f};
    for (int i = 0; i < kBoxes; ++i) {
        engine::SceneObject* box = world.createObject("Box");
        // Boxes stand in ten rows of 50. Box 173 is in column 23, row 3, which puts it at x =
        // -2.5, z = 6.
        box->transform().setWorldPosition({(i % 50) * 1.5f - 37.0f, 0.5f, (i / 50) * 2.0f});
        auto* mesh = box->addComponent<engine::MeshRenderer>();
        mesh->mesh = i % 7 == 0 ? engine::MeshShape::Wedge : engine::MeshShape::Box;
        // Colours repeat after 15 boxes, and one box in 25, 20 in all, gets an alpha of 0.5, so
        // the scene mixes opaque and see-through boxes.
        mesh->color = engine::Color{0.2f + (i % 5) * 0.15f, 0.4f, 0.8f - (i % 3) * 0.2f,
                                    i % 25 == 0 ? 0.5f : 1.0f};
        if (i % 3 == 0) box->addComponent<Bobbing>();
    }
    engine::SceneObject* hud = world.createObject("HUD");
    hud->addComponent<engine::Canvas>();
    hud->addComponent<Hud>();
    for (int i = 0; i < kParticleSystems; ++i) addSmoke(world, i);
    for (int i = 0; i < kTrails; ++i) addSkidTrail(world, i);

    // Divides the number of frames by the wall time they took. The simulated step is fixed at 1/30
    // second however long a frame really takes, so the amount of simulated time does not depend on
    // the machine's speed. Each call moves the same world onward.
    const auto framesPerSecond = [&](int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) world.runFrame(1.0f / 30.0f);
        return frames /
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::printf(
        "render_frame: %d boxes, %d labels, %d images, %d x %d particles, %d trails at "
        "%dx%d (llvmpipe)\n",
        kBoxes, kLabels, kImages, kParticleSystems, kParticlesEach, kTrails, window.width(),
        window.height());
    // Each quality level first runs 30 frames whose rate is thrown away, then times 100. The loop
    // leaves the renderer at quality 2, which the measurements below therefore use.
    for (int quality = 0; quality <= 2; ++quality) {
        renderer.setQuality(quality);
        framesPerSecond(kWarmFrames);
        std::printf("  frames per second, quality %d   %8.1f\n", quality,
                    framesPerSecond(kMeasuredFrames / 3));
    }

    // By now 390 frames, 13 simulated seconds, have passed, longer than the smoke's lifetime and
    // the trails' two seconds, so the buffers have had time to fill. Printing stays outside the
    // counted stretch so that its own allocations are not included.
    const long long allocationsBefore = bench_support::allocationCount();
    int drawCalls = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        world.runFrame(1.0f / 30.0f);
        // Keeps the worst frame rather than an average, so a single expensive frame is enough to
        // miss the target.
        drawCalls = std::max(drawCalls, renderer.stats().drawCalls);
    }
    const double allocationsPerFrame =
        static_cast<double>(bench_support::allocationCount() - allocationsBefore) / kMeasuredFrames;

    // The interface's own share: laying out the canvas (hit-testing reuses it).
    constexpr int kLayouts = 2000;
    const auto layoutStart = std::chrono::steady_clock::now();
    // Repeats the layout with no frame in between and averages over 2000 runs, since a single run
    // is too short to time well.
    for (int i = 0; i < kLayouts; ++i) ui.layout();
    const double layoutMicroseconds =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - layoutStart)
            .count() /
        kLayouts;

    std::printf("  draw calls per frame           %8d   (target < 60)\n", drawCalls);
    std::printf("  allocations per frame          %8.2f   (target 0)\n", allocationsPerFrame);
    std::printf("  interface quads                %8d\n", renderer.stats().interfaceQuads);
    std::printf("  interface layout, us           %8.1f   (%zu elements)\n", layoutMicroseconds,
                ui.elements().size());
    // An optional argument names a PNG file for a look at the measured scene.
    if (argc > 1) {
        // The capture is requested before one extra frame is run. Both come after the results are
        // taken and printed, so asking for an image does not change them.
        renderer.captureScreenshot(argv[1]);
        world.runFrame(1.0f / 30.0f);
    }
    // Disconnects in the reverse order of connecting, while the world and window still exist.
    ui.disconnect();
    renderer.disconnect();
    // The exit code makes this usable as an automated check. Allocations are compared exactly: one
    // allocation in 300 frames prints as 0.00 but still returns 1.
    return drawCalls < 60 && allocationsPerFrame == 0.0 ? 0 : 1;
}

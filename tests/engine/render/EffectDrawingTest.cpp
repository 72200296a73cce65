// Particles and trails of the animation system reach the screen: billboards turn to
// the camera whichever way it looks, flat ribbons lie on the ground, standing ribbons
// face the camera.

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderTypes.h"

namespace engine::testing {
namespace {

// Builds a small world with a camera, the animation system and one effect, runs it frame by frame
// and judges the picture by the share of green or blue pixels in a rectangle of the screen. The
// fixture wires world, animation and renderer together. Its helpers make a motionless puff or lay
// a trail, and each test then places the camera and calls frame() to step the world and read the
// pixels back. Rectangles are fractions of the screen, from 0 to 1.
bool isGreen(const Color& c) { return c.g > 0.25f && c.r < 0.15f && c.b < 0.15f; }
bool isBlue(const Color& c) { return c.b > 0.25f && c.r < 0.15f && c.g < 0.15f; }

class EffectDrawingTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        registerRenderTypes(types);
        registerAnimTypes(types);
        world = std::make_unique<World>(types);
        animation = std::make_unique<Animation>(*world, ".");
        world->services().animation = animation.get();
        world->addSystem(*animation);
        renderer->connect(*world, false);
        cameraObject = world->createObject("Main Camera");
        cameraObject->addComponent<Camera>();
    }
    void TearDown() override {
        // Goes in reverse of SetUp: the renderer lets go of the world and the animation built on
        // it is dropped before the world itself.
        renderer->disconnect();
        animation.reset();
        world.reset();
        RenderTest::TearDown();
    }

    // With autoplay off, speed 0 and a 100 second lifetime, the puff shows only what a test emits,
    // and that stays at the given point. Equal start and end colours keep its age from changing
    // the colour.
    ParticleSystem* still(const Vec3& at, const Color& color) {
        SceneObject* object = world->createObject("Puff");
        object->transform().setWorldPosition(at);
        world->holdHooks();
        auto* puff = object->addComponent<ParticleSystem>();
        puff->autoplay = false;
        puff->startSpeed = 0.0f;
        puff->startSize = 2.0f;
        puff->lifetime = 100.0f;
        puff->startColor = color;
        puff->endColor = color;
        world->releaseHooks({object});
        return puff;
    }

    // Moves the object along x from -3 to 3 in steps of 0.5, running a frame at each of the 13
    // positions so the trail can follow the movement. The ribbon must still show in frames run
    // after the movement ends.
    TrailRenderer* drawnTrail(bool flat, const Color& color) {
        SceneObject* object = world->createObject("Skid");
        world->holdHooks();
        auto* trail = object->addComponent<TrailRenderer>();
        trail->flat = flat;
        trail->time = 0.0f;
        trail->startWidth = trail->endWidth = 1.5f;
        trail->color = color;
        world->releaseHooks({object});
        for (float x = -3.0f; x <= 3.0f; x += 0.5f) {
            object->transform().setWorldPosition({x, 0.0f, 0.0f});
            world->runFrame(1.0f / 30.0f);
        }
        return trail;
    }

    // Moves time on by a thirtieth of a second, so camera moves and destroyed objects since the
    // last call count in the picture.
    RgbaImage frame() {
        world->runFrame(1.0f / 30.0f);
        return renderer->readScreen();
    }

    TypeRegistry types;
    std::unique_ptr<World> world;
    std::unique_ptr<Animation> animation;
    SceneObject* cameraObject = nullptr;
};

TEST_F(EffectDrawingTest, ParticlesFaceTheCameraWhereverItLooks) {
    const Color green{0.0f, 0.9f, 0.0f, 0.95f};
    for (const float yaw : {0.0f, 40.0f, 135.0f, 260.0f}) {
        cameraObject->transform().setWorldPosition({1.0f, 1.0f, -2.0f});
        cameraObject->transform().setEulerAngles({10.0f, yaw, 0.0f});
        // Placed six units along the camera's own forward direction, the puff lands mid-screen at
        // every yaw, so one central rectangle serves all four.
        ParticleSystem* puff = still(
            cameraObject->transform().worldPosition() + cameraObject->transform().forward() * 6.0f,
            green);
        puff->Emit(1);
        EXPECT_GT(share(frame(), 0.45f, 0.45f, 0.55f, 0.55f, isGreen), 0.9f) << "yaw " << yaw;
        // Leaves an empty scene for the next yaw, and the zero share after it shows that the green
        // came from this puff.
        world->destroyNow(&puff->object());
        EXPECT_EQ(share(frame(), 0.45f, 0.45f, 0.55f, 0.55f, isGreen), 0.0f) << "yaw " << yaw;
    }
}

TEST_F(EffectDrawingTest, AFlatTrailLiesOnTheGround) {
    drawnTrail(true, Color{0.0f, 0.0f, 0.9f, 1.0f});
    // From above the ribbon shows its face; from the side, at its height, nothing.
    cameraObject->transform().setWorldPosition({0.0f, 8.0f, 0.0f});
    cameraObject->transform().setEulerAngles({90.0f, 0.0f, 0.0f});
    EXPECT_GT(share(frame(), 0.4f, 0.45f, 0.6f, 0.55f, isBlue), 0.9f);
    // At the ribbon's own height it is seen edge on, so hardly a pixel of the whole screen may be
    // blue.
    cameraObject->transform().setWorldPosition({0.0f, 0.0f, -8.0f});
    cameraObject->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    EXPECT_LT(share(frame(), 0.0f, 0.0f, 1.0f, 1.0f, isBlue), 0.01f);
}

TEST_F(EffectDrawingTest, AStandingTrailFacesTheCamera) {
    drawnTrail(false, Color{0.0f, 0.0f, 0.9f, 1.0f});
    cameraObject->transform().setWorldPosition({0.0f, 0.0f, -8.0f});
    EXPECT_GT(share(frame(), 0.4f, 0.47f, 0.6f, 0.53f, isBlue), 0.9f);
    // The same ribbon seen from behind, with the camera turned round to look back at it: it has to
    // face this side too.
    cameraObject->transform().setWorldPosition({0.0f, 0.0f, 8.0f});
    cameraObject->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_GT(share(frame(), 0.4f, 0.47f, 0.6f, 0.53f, isBlue), 0.9f);
}

}  // namespace
}  // namespace engine::testing

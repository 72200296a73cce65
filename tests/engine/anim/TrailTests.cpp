// Trails: points dropped as the object moves, their lifetime and limit, and a
// detached trail staying where it was left.

#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/anim/TrailRenderer.h"

namespace anim_tests {
namespace {

class Trails : public AnimWorld {
protected:
    // A wheel moving along +X, with a skid trail below it.
    Trails() {
        wheel = world.createObject("Wheel");
        engine::SceneObject* skid = world.createObject("Skid", &wheel->transform());
        // Holds back waking, as for the particle systems, until the trail's fields are set.
        world.holdHooks();
        trail = skid->addComponent<engine::TrailRenderer>();
        trail->minVertexDistance = 0.5f;
        // A time of 0 keeps points from ageing out, so distance and maxPoints alone decide which
        // remain, except in the test that sets a time.
        trail->time = 0.0f;
        trail->maxPoints = 8;
        world.releaseHooks({skid});
    }
    void driveTo(float x) {
        wheel->transform().setWorldPosition({x, 0.0f, 0.0f});
        // One frame per move: the trail sees just the position at each stop, not the way between
        // stops.
        frames(1);
    }
    engine::SceneObject* wheel = nullptr;
    engine::TrailRenderer* trail = nullptr;
};

TEST_F(Trails, PointsAreDroppedEveryMinimumDistance) {
    // Distance is measured from the last point dropped, not the last position. After 0 the next is
    // 0.6; 1.0 is only 0.4 beyond that, so the third falls at 1.2.
    for (float x : {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f}) driveTo(x);
    ASSERT_EQ(trail->pointCount(), 3);
    EXPECT_FLOAT_EQ(trail->point(0).x, 0.0f);
    EXPECT_FLOAT_EQ(trail->point(1).x, 0.6f);
    EXPECT_FLOAT_EQ(trail->point(2).x, 1.2f);
}

TEST_F(Trails, AFullTrailDropsItsOldestPoints) {
    // Every step of 1 exceeds the minimum distance, so 20 points are dropped, 0 to 19, and the
    // newest 8 remain, 12 to 19.
    for (int i = 0; i < 20; ++i) driveTo(static_cast<float>(i));
    ASSERT_EQ(trail->pointCount(), 8);
    EXPECT_FLOAT_EQ(trail->point(0).x, 12.0f);
    EXPECT_FLOAT_EQ(trail->point(7).x, 19.0f);
}

TEST_F(Trails, PointsOlderThanTheTrailTimeGo) {
    trail->time = 0.5f;
    driveTo(0.0f);
    driveTo(1.0f);
    for (int i = 0; i < 12; ++i) driveTo(1.0f);  // 0.4 s standing still
    EXPECT_EQ(trail->pointCount(), 2);
    // Six more frames bring both points to about 0.6 s, beyond the trail time of 0.5 s.
    for (int i = 0; i < 6; ++i) driveTo(1.0f);
    // Both old points went; the wheel, still emitting, starts again where it stands.
    ASSERT_EQ(trail->pointCount(), 1);
    EXPECT_FLOAT_EQ(trail->point(0).x, 1.0f);
    // With emitting off the last point ages out over the next 0.6 s and nothing replaces it.
    trail->emitting = false;
    for (int i = 0; i < 18; ++i) driveTo(1.0f);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(Trails, ADetachedTrailStaysWhereItWasLeft) {
    for (float x : {0.0f, 1.0f, 2.0f}) driveTo(x);
    trail->Detach();
    // The wheel drives on alone. The trail has no parent now, so it keeps its world position at 2
    // and gains no points.
    for (float x : {3.0f, 4.0f, 5.0f}) driveTo(x);
    EXPECT_EQ(trail->transform().parent(), nullptr);
    ASSERT_EQ(trail->pointCount(), 3);
    EXPECT_FLOAT_EQ(trail->point(2).x, 2.0f);
    EXPECT_FLOAT_EQ(trail->transform().worldPosition().x, 2.0f);
}

TEST_F(Trails, TheRibbonRunsFromTheOldEndToTheNewWithWidthAndFade) {
    trail->startWidth = 0.4f;
    trail->endWidth = 0.2f;
    trail->color = {0.1f, 0.1f, 0.1f, 0.8f};
    trail->tailAlpha = 0.0f;
    for (float x : {0.0f, 1.0f, 2.0f}) driveTo(x);
    engine::EffectDrawList drawn;
    animation.collectEffects(drawn);
    ASSERT_EQ(drawn.ribbons.size(), 1u);
    ASSERT_EQ(drawn.ribbons[0].count, 3u);
    EXPECT_TRUE(drawn.ribbons[0].flat);
    // Points are handed over oldest first: the old end takes endWidth and tailAlpha, the new end
    // startWidth and the full colour. The middle one of three is half way, so its alpha is 0.8 / 2
    // = 0.4.
    const engine::TrailPoint& oldest = drawn.trailPoints[0];
    const engine::TrailPoint& newest = drawn.trailPoints[2];
    EXPECT_FLOAT_EQ(oldest.width, 0.2f);
    EXPECT_FLOAT_EQ(newest.width, 0.4f);
    EXPECT_FLOAT_EQ(oldest.color.a, 0.0f);
    EXPECT_FLOAT_EQ(newest.color.a, 0.8f);
    EXPECT_FLOAT_EQ(drawn.trailPoints[1].color.a, 0.4f);
}

}  // namespace
}  // namespace anim_tests

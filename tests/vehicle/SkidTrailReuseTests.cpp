// A skid trail taken from the pool again: it must come back as dark as a new one
// and fade away again once its wheel lets go, every time it is reused.

#include <gtest/gtest.h>

#include "TemplateWorld.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/scene/TemplatePool.h"
#include "vehicle/SkidTrail.h"

namespace {

class SkidTrailReuseTest : public vehicle_testing::TemplateWorld {
protected:
    SkidTrailReuseTest() : trailTemplate(scenes.templates().get("SkidTrail")) {}

    // Time enough for the attachment check, the time it lies on the ground and the fade.
    void runPastTheFade(const SkidTrail& trail) {
        const float seconds =
            SkidTrail::kAttachmentCheckInterval + trail.persistTime + trail.fadeDuration + 0.5f;
        for (float t = 0.0f; t < seconds; t += engine::Time::kFixedDelta) {
            world.runFrame(engine::Time::kFixedDelta);
        }
    }

    engine::TemplateRef trailTemplate;
};

TEST_F(SkidTrailReuseTest, AReusedTrailComesBackAtFullColourAndFadesAgain) {
    ASSERT_TRUE(trailTemplate);
    engine::SceneObject* wheel = world.createObject("Wheel");
    engine::SceneObject* first = nullptr;
    float fullAlpha = 0.0f;
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE(use);
        engine::SceneObject* trail = engine::takeCopy(world, trailTemplate, {0.0f, 0.0f, 0.0f},
                                                      std::nullopt, &wheel->transform());
        ASSERT_NE(trail, nullptr);
        if (first == nullptr) {
            first = trail;
            fullAlpha = trail->component<engine::TrailRenderer>()->color.a;
            ASSERT_GT(fullAlpha, 0.0f);
        }
        EXPECT_EQ(trail, first) << "the faded trail is reused, not copied again";
        auto* renderer = trail->component<engine::TrailRenderer>();
        EXPECT_FLOAT_EQ(renderer->color.a, fullAlpha);

        // Still under its wheel: it stays as it is however long the skid lasts.
        runPastTheFade(*trail->component<SkidTrail>());
        EXPECT_TRUE(trail->activeInHierarchy());
        EXPECT_FLOAT_EQ(renderer->color.a, fullAlpha);

        trail->transform().setParent(nullptr, true);
        runPastTheFade(*trail->component<SkidTrail>());
        EXPECT_FLOAT_EQ(renderer->color.a, 0.0f);
        EXPECT_FALSE(trail->activeSelf()) << "a faded trail goes back to the pool";
        EXPECT_EQ(scenes.copies().waiting(trailTemplate), 1);
    }
}

}  // namespace

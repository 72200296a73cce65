// Breakable props on their own: the name they take, breaking on a fast contact and
// coming back whole.

#include <gtest/gtest.h>

#include <string>

#include "CrashWorld.h"
#include "engine/physics/Collider.h"
#include "level/BarrelController.h"

namespace crash_testing {
namespace {

struct KnockCase {
    float speed;  // metres per second of the body that runs into the barrel
    bool breaks;
};

class Knocks : public CrashWorld, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(Knocks, BarrelBreaksOnlyWhenKnockedFasterThanTwoMetresASecond) {
    engine::SceneObject& prop = place("Barrel", {10.0f, 0.5f, 0.0f});
    engine::SceneObject& barrel = prop.transform().find("Barrel")->object();
    engine::SceneObject& pieces = prop.transform().find("Pieces")->object();
    seconds(0.5f);  // landed on the floor without breaking
    ASSERT_TRUE(barrel.activeSelf());

    engine::SceneObject& pusher =
        box("Pusher", "Untagged", {13.0f, 0.5f, 0.0f}, engine::Vec3{1.0f}, false);
    auto* body = pusher.addComponent<engine::Rigidbody>();
    body->setMass(1000.0f);
    body->setUseGravity(false);
    body->setVelocity({-GetParam().speed, 0.0f, 0.0f});
    seconds(3.0f);

    EXPECT_EQ(barrel.activeSelf(), !GetParam().breaks);
    EXPECT_EQ(pieces.activeSelf(), GetParam().breaks);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Knocks,
                         ::testing::Values(KnockCase{0.5f, false}, KnockCase{5.0f, true}),
                         [](const auto& knock) { return knock.param.breaks ? "Fast" : "Slow"; });

TEST_F(CrashWorld, BrokenPropIsWholeAgainAfterTheCheckpointResetItsPiecesStay) {
    engine::SceneObject& prop = place("BreakableBox", {10.0f, 0.5f, 0.0f});
    engine::SceneObject& crate = prop.transform().find("BreakableBox")->object();
    engine::SceneObject& pieces = prop.transform().find("Pieces")->object();
    auto& controller = *crate.component<BarrelController>();
    auto& collider = *crate.component<engine::Collider>();

    controller.ProcessAction();
    EXPECT_FALSE(crate.activeSelf());
    EXPECT_TRUE(pieces.activeSelf());
    collider.setEnabled(false);

    controller.OnCheckPointReset();
    EXPECT_TRUE(crate.activeSelf());
    EXPECT_TRUE(collider.enabled());
    EXPECT_TRUE(pieces.activeSelf());
}

TEST_F(CrashWorld, PropTakesTheNameTheCarKnowsItBy) {
    engine::SceneObject* keg = world.createObject("Keg");
    keg->addComponent<BarrelController>();
    EXPECT_EQ(keg->name(), "BreakableBox");
    // In a level file the name comes from the prop's settings, whatever the object is called.
    engine::SceneObject& prop = place("DeathBarrel", {10.0f, 0.5f, 0.0f});
    EXPECT_NE(prop.transform().find("DeathBarrel"), nullptr);
}

}  // namespace
}  // namespace crash_testing

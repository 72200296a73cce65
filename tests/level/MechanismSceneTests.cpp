// The mechanisms as level data: what the scene check reports for a prop set up
// wrong, the game's new prop templates building cleanly, and the small props
// (coins, followers, resetters, self-removers) in scenes built in the test.

#include <fstream>
#include <string>
#include <vector>

#include "MechanismWorld.h"
#include "core/Gamecontroller.h"
#include "level/ConstantMotion.h"
#include "level/Destroyer.h"
#include "level/MoveToOriginalPosition.h"
#include "level/ObjectFollower.h"
#include "level/TransfromReset.h"
#include "level/coinControl.h"
#include "support/TemporaryFolder.h"

namespace level_testing {
namespace {

// Problem props are passed as JSON text and go through the file check, with the game's real assets
// folder for template names; props that have to run are built in the live world instead.
class MechanismScene : public MechanismWorld {
protected:
    // What a check of a scene holding `objects` reports, one line per problem.
    std::vector<std::string> validate(const std::string& objects) {
        const auto file = folder / "check.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before validateFile opens it. Each call overwrites the same file, so
        // `objects` must be a complete comma-separated list of array elements.
        std::ofstream(file) << R"({"name": "check", "objects": [)" << objects << "]}";
        std::vector<std::string> lines;
        for (const engine::LoadError& error :
             engine::SceneManager::validateFile(registry, SIDESTUNT_SOURCE_DIR "/assets", file))
            lines.push_back(error.describe());
        return lines;
    }
    testing_support::TemporaryFolder folder;
};

// A plain substring search: the wording of a report may change as long as it still names the part.
bool mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST_F(MechanismScene, TheCheckNamesWhatAPropIsMissing) {
    struct Case {
        const char* prop;
        const char* objects;
        const char* named;  // the field or template the report must name
    };
    // Most cases leave a reference or value out. The others give it in a form that cannot work,
    // such as limits of [5, 0] or a finish object that exists but has no BoxCollider.
    const Case cases[] = {
        {"lift without a platform",
         R"({"name": "L", "components": [{"type": "LiftMechanics", "HeightLimits": [0, 5]}]})",
         "liftObject"},
        {"lift with its limits the wrong way round",
         R"({"name": "P"}, {"name": "L", "components": [{"type": "LiftMechanics",
             "liftObject": "P", "HeightLimits": [5, 0]}]})",
         "HeightLimits"},
        {"container with no swing", R"({"name": "C", "components": [{"type": "ContainerMover"}]})",
         "MovementDistance"},
        {"paced container with no pace",
         R"({"name": "C", "components": [{"type": "ContainerMover1",
             "MovementDistance": [3, 0, 0]}]})",
         "speed"},
        {"crossing without its coin",
         R"({"name": "F", "components": [{"type": "BoxCollider"}]},
            {"name": "R", "components": [{"type": "RailwayStunt", "Finish": "F"}]})",
         "Coin"},
        {"crossing whose finish cannot be touched",
         R"({"name": "F"}, {"name": "K"},
            {"name": "R", "components": [{"type": "RailwayStunt", "Coin": "K", "Finish": "F"}]})",
         "BoxCollider"},
        {"coin gate without the HUD",
         R"({"name": "F"}, {"name": "G", "components": [{"type": "CoinChecker", "Finish": "F"}]})",
         "inGameUIScript"},
        {"follower with nothing to follow",
         R"({"name": "O", "components": [{"type": "ObjectFollower"}]})", "target"},
        {"random looks with none to choose",
         R"({"name": "M", "components": [{"type": "MaterialRandomChanger"}]})", "materials"},
        {"a prop from a template that is not there", R"({"template": "NoSuchLift"})", "NoSuchLift"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        const std::vector<std::string> lines = validate(c.objects);
        // One matching line is enough, so a prop may be reported for other things as well. The
        // whole report is printed when the name is absent.
        EXPECT_TRUE(mentions(lines, c.named)) << testing::PrintToString(lines);
    }
}

TEST_F(MechanismScene, TheNewPropTemplatesCheckClean) {
    for (const char* name : {"Lift", "SwingingContainer", "RailwayCrossing", "SpinningCoin"}) {
        SCOPED_TRACE(name);
        // Compared with an empty list rather than tested for emptiness, so a failure prints the
        // unexpected problems.
        EXPECT_EQ(validate(std::string(R"({"template": ")") + name + "\"}"),
                  std::vector<std::string>{});
    }
    // The coin gate's HUD is the level's to give.
    const std::vector<std::string> gate = validate(R"({"template": "CoinGate"})");
    // Exactly one problem is allowed, so any other fault in the gate's template fails here too.
    // The assert stops the test before the text is searched.
    ASSERT_EQ(gate.size(), 1u) << testing::PrintToString(gate);
    EXPECT_TRUE(mentions(gate, "inGameUIScript"));
}

TEST_F(MechanismScene, CoinsStartTurnedOnFromTheLastAndCountThemselvesInAndOut) {
    // These counters are static and may already hold counts from earlier tests in the same
    // process, so everything below is measured from these starting values.
    const int32_t before = coinControl::coinCount;
    const int32_t totalBefore = Gamecontroller::totalCoins;
    const int32_t collectedBefore = Gamecontroller::collectedCoins;
    std::vector<engine::SceneObject*> coins;
    for (int i = 0; i < 10; ++i) coins.push_back(prop("SpinningCoin", {3.0f * i, 1.0f, 0.0f}));
    EXPECT_EQ(Gamecontroller::totalCoins, totalBefore + 10);
    EXPECT_EQ(coins[3]->name(), "Coin");
    steps(1);  // the first frame turns each, then one physics step spins each by 2 degrees
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Each coin starts 45 degrees on from the one before, counted over all coins so far. With
        // `before` at 0, coin 3 starts at 135 degrees and stands at 137 after the physics step.
        const engine::Quat expected =
            engine::quatFromEuler({0.0f, 45.0f * static_cast<float>(before + i) + 2.0f, 0.0f});
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // allows about 1.6 degrees of error, so a missing 2 degree spin would be noticed: its dot
        // product is about 0.99985.
        EXPECT_GT(std::abs(glm::dot(coins[static_cast<size_t>(i)]->transform().localRotation(),
                                    expected)),
                  0.9999f);
    }
    EXPECT_EQ(coinControl::coinCount, before + 10);
    // Switching a coin off is what counts it as collected, so no car is needed here.
    coins[0]->setActive(false);
    coins[1]->setActive(false);
    EXPECT_EQ(Gamecontroller::collectedCoins, collectedBefore + 2);
}

TEST_F(MechanismScene, AFollowerKeepsUpAlongTheCourseOnly) {
    engine::SceneObject* leader = world.createObject("Leader");
    leader->transform().setWorldPosition({4.0f, 9.0f, -2.0f});
    auto* follower = world.createObject("Backdrop")->addComponent<ObjectFollower>();
    follower->target = leader;
    follower->offset = {-3.0f, 2.0f, 5.0f};
    // One frame at the first place, then a jump on all three axes, shows which axes are followed.
    frames(1);
    leader->transform().setWorldPosition({40.0f, -7.0f, 1.0f});
    frames(1);
    // Only x is taken from the leader: 40 - 3 = 37. Height and depth are the offset's own 2 and 5,
    // whatever the leader's -7 and 1.
    EXPECT_EQ(follower->transform().worldPosition(), (engine::Vec3{37.0f, 2.0f, 5.0f}));
}

TEST_F(MechanismScene, ResettersPutPropsBack) {
    // A knocked prop is put back as it was when it was switched on.
    engine::SceneObject* crate = world.createObject("Crate");
    crate->transform().setLocalPosition({2.0f, 1.0f, 0.0f});
    crate->transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
    crate->transform().setLocalScale({1.0f, 2.0f, 1.0f});
    // Added after the pose is set, because the pose at enable is the one it restores. The changes
    // that follow are the knock.
    crate->addComponent<TransfromReset>();
    crate->transform().setLocalPosition({9.0f, -3.0f, 1.0f});
    crate->transform().setLocalEulerAngles({80.0f, 10.0f, 0.0f});
    crate->transform().setLocalScale({0.5f, 0.5f, 0.5f});
    // The reset is asked for by message name, and the returned 1 shows that one receiver answered.
    EXPECT_EQ(crate->sendMessage("ObjectResetPosition"), 1);
    EXPECT_EQ(crate->transform().localPosition(), (engine::Vec3{2.0f, 1.0f, 0.0f}));
    // Compared with a tolerance, since the angle comes back out of a stored rotation.
    EXPECT_NEAR(crate->transform().localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(crate->transform().localScale(), (engine::Vec3{1.0f, 2.0f, 1.0f}));

    // A drifting cloud is stopped and brought to the origin.
    engine::SceneObject* cloud = world.createObject("Cloud");
    cloud->transform().setWorldPosition({5.0f, 20.0f, 3.0f});
    // At 1 unit a second the cloud would have moved on during the ten frames. An exact zero at the
    // end therefore means the motion was stopped as well as the position reset.
    cloud->addComponent<ConstantMotion>()->moveUnitsPerSecond = {1.0f, 0.0f, 0.0f};
    cloud->addComponent<MoveToOriginalPosition>();
    frames(10);
    // The world origin, not the place where the cloud was created.
    EXPECT_EQ(cloud->transform().worldPosition(), engine::Vec3{0.0f});
}

TEST_F(MechanismScene, AChildLeavingTheViewTakesItsWholePropWithIt) {
    engine::SceneObject* propRoot = world.createObject("Ramp");
    engine::SceneObject* watcher = world.createObject("Watcher");
    engine::SceneObject* sibling = world.createObject("Board");
    // Only the watcher carries a Destroyer; the board has none and can go only together with their
    // shared parent.
    watcher->transform().setParent(&propRoot->transform());
    sibling->transform().setParent(&propRoot->transform());
    engine::SceneObject* alone = world.createObject("Sign");
    alone->addComponent<Destroyer>();
    // Called directly, as nothing is drawn here that could leave a view. The sign has no parent,
    // so it must remove just itself.
    watcher->addComponent<Destroyer>()->onLeftView();
    alone->component<Destroyer>()->onLeftView();
    frames(1);
    // Looked up by name, because the pointers above may no longer be valid once the objects are
    // destroyed.
    EXPECT_EQ(world.find("Ramp"), nullptr);
    EXPECT_EQ(world.find("Board"), nullptr);
    EXPECT_EQ(world.find("Sign"), nullptr);
}

}  // namespace
}  // namespace level_testing

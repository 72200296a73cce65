// The finish fireworks and the timed level's start trigger both wait for the car,
// known by a tag that contains "Player".

#include <gtest/gtest.h>

#include "ActionWorld.h"
#include "level/CompleteLevelInTime.h"
#include "level/WinCrackerScript.h"

namespace level_testing {
namespace {

// Drops a tagged ball through one trigger box that carries both a WinCrackerScript and a
// CompleteLevelInTime, then checks that the start flag and two inactive effect objects switch on
// together or not at all. The flag is static and outlives the objects of a case, so it is cleared
// before each case and once more after the last; otherwise a "Player" case would leave it set for
// the cases and tests that follow.
class PlayerTriggerTest : public ActionWorld {};

TEST_F(PlayerTriggerTest, OnlyAPlayerTaggedColliderStartsTheClockAndTheFireworks) {
    struct Case {
        std::string tag;
        bool player;
    };
    // "player" differs from a passing tag by case alone, so the match is case-sensitive.
    for (const Case& c : {Case{"Player", true}, Case{"BluePlayerCar", true}, Case{"player", false},
                          Case{"Coin", false}}) {
        SCOPED_TRACE(c.tag);
        CompleteLevelInTime::startTime = false;
        engine::SceneObject* finish = box("Finish", {0, 0, 0}, {4, 1, 4}, true);
        auto* fireworks = finish->addComponent<WinCrackerScript>();
        finish->addComponent<CompleteLevelInTime>();
        std::vector<engine::SceneObject*> effects;
        for (int i = 0; i < 2; ++i) {
            effects.push_back(world.createObject("Cracker"));
            effects.back()->setActive(false);
            fireworks->WinCrackerParticle.push_back(effects.back());
        }
        engine::SceneObject* dropped = ball("Car", c.tag, {0, 3, 0});
        frames(45);
        EXPECT_EQ(CompleteLevelInTime::startTime, c.player);
        for (engine::SceneObject* effect : effects) EXPECT_EQ(effect->activeSelf(), c.player);
        world.destroyNow(finish);
        world.destroyNow(dropped);
        for (engine::SceneObject* effect : effects) world.destroyNow(effect);
    }
    EXPECT_FLOAT_EQ(CompleteLevelInTime::CountDownTimeForLevel, 30.0f);
    CompleteLevelInTime::startTime = false;
}

}  // namespace
}  // namespace level_testing

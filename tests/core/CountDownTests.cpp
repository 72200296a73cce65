// The count-down: its images step by step, the game start it raises once as "go"
// appears, and the HUD it shows 1.5 seconds of game time later.

#include <algorithm>
#include <stdexcept>

#include "GameCoreWorld.h"
#include "core/CountDown.h"
#include "core/ZorEvents.h"

using core_testing::GameCoreWorld;
using core_testing::heard;

namespace {

class CountDownRun : public GameCoreWorld {
protected:
    CountDownRun() {
        // ASSERT_* cannot be used in a constructor, so a failed load throws instead, and the test
        // body never runs against an empty world.
        if (!scenes.loadNow("countdown")) throw std::runtime_error("countdown scene did not load");
    }
    // Moves the count on by message name, so a test can step through the images without letting
    // any game time pass.
    void step() { object("CountDownUI").sendMessage("CounterChange"); }
    // Counts lines in the shared log, which the base fixture's constructor empties, so starts from
    // an earlier test are not included.
    int starts() const {
        return static_cast<int>(std::count(heard().begin(), heard().end(), "Listener:start"));
    }
    bool shown(const std::string& path) { return object(path).activeSelf(); }
};

TEST_F(CountDownRun, NothingIsCountedBeforeItBeginsThenEachStepShowsTheNextImage) {
    EXPECT_FALSE(shown("HUD")) << "the HUD waits for the count-down";
    EXPECT_FALSE(shown("CountDownUI/Three")) << "a 3 shown before the count begins";
    object("CountDownUI").component<CountDown>()->begin();
    EXPECT_TRUE(shown("CountDownUI/Three"));
    const struct {
        bool three, two, one, go;
    } afterStep[] = {
        {false, true, false, false}, {false, false, true, false}, {false, false, false, true}};
    for (const auto& images : afterStep) {
        step();
        EXPECT_EQ(shown("CountDownUI/Three"), images.three);
        EXPECT_EQ(shown("CountDownUI/Two"), images.two);
        EXPECT_EQ(shown("CountDownUI/One"), images.one);
        EXPECT_EQ(shown("CountDownUI/Go"), images.go);
    }
    EXPECT_EQ(starts(), 1);
}

TEST_F(CountDownRun, TheGameStartsOnceAsGoAppearsAndGoLeaves1Point5SecondsLater) {
    // Two steps only reach "one"; the start must wait for the third.
    for (int i = 0; i < 2; ++i) step();
    EXPECT_EQ(starts(), 0);
    for (int i = 0; i < 2; ++i) step();  // "go", then a fourth step that changes nothing
    EXPECT_EQ(starts(), 1);
    EXPECT_TRUE(shown("CountDownUI/Go"));
    EXPECT_FALSE(shown("HUD"));
    // At 30 frames a second, 44 frames stop just short of the 1.5 seconds and two more pass it, so
    // both sides of the limit are tested.
    frames(44);  // 1.47 s
    EXPECT_TRUE(shown("CountDownUI/Go"));
    frames(2);  // 1.53 s
    EXPECT_TRUE(shown("HUD"));
    EXPECT_FALSE(shown("CountDownUI/Go"));
    EXPECT_FALSE(shown("CountDownUI"));
    frames(90);
    EXPECT_EQ(starts(), 1);
}

TEST_F(CountDownRun, APauseHoldsTheHudBack) {
    for (int i = 0; i < 3; ++i) step();
    world.setTimeScale(0.0f);
    // Three seconds of frames, twice the wait, yet at time scale 0 they add no game time. The full
    // 1.5 seconds is therefore still due after the pause.
    frames(90);
    EXPECT_FALSE(shown("HUD"));
    world.setTimeScale(1.0f);
    frames(44);
    EXPECT_FALSE(shown("HUD"));
    frames(2);
    EXPECT_TRUE(shown("HUD"));
}

}  // namespace

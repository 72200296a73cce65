// The step-by-step record of touching pairs: began, lasted, ended, set aside while
// asleep and brought back, forgotten.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/physics/TouchingPairs.h"

namespace {

using engine::TouchingPairs;
using Touch = TouchingPairs::Touch;

struct Step {
    std::vector<uint64_t> touching;  // pairs seen in this step
    std::set<uint64_t> asleep;       // of the unseen ones, those left alone asleep
    std::vector<uint64_t> woken;     // set-aside pairs brought back before the step
    std::vector<Touch> expected;     // what touch() says, in the order of `touching`
    std::vector<uint64_t> ended;     // what finishStep reports, in any order
};

TEST(TouchingPairs, ReportsBeginningsEndsAndSleepsStepByStep) {
    const std::vector<Step> steps = {
        {{1, 2, 3}, {}, {}, {Touch::Began, Touch::Began, Touch::Began}, {}},
        {{1, 3, 3}, {}, {}, {Touch::Lasted, Touch::Lasted, Touch::Again}, {2}},
        {{3}, {1}, {}, {Touch::Lasted}, {}},  // 1 is asleep: set aside, no end
        {{}, {}, {}, {}, {3}},                // 3 ends; 1 stays aside
        {{2}, {}, {}, {Touch::Began}, {}},
        {{2}, {}, {1}, {Touch::Lasted}, {1}},  // 1 woken and not seen: it ends
        {{1}, {}, {}, {Touch::Began}, {2}},
    };
    TouchingPairs pairs;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& step = steps[i];
        const std::set<uint64_t> woken(step.woken.begin(), step.woken.end());
        pairs.wake([&woken](uint64_t key) { return woken.contains(key); });
        std::vector<Touch> said;
        for (uint64_t key : step.touching) said.push_back(pairs.touch(key, false));
        EXPECT_EQ(said, step.expected);
        std::set<uint64_t> ended;
        pairs.finishStep([&step](uint64_t key) { return step.asleep.contains(key); },
                         [&ended](uint64_t key, bool) { ended.insert(key); });
        EXPECT_EQ(ended, std::set<uint64_t>(step.ended.begin(), step.ended.end()));
    }
}

TEST(TouchingPairs, ForgottenPairsNeitherEndNorLast) {
    TouchingPairs pairs;
    pairs.touch(7, false);
    pairs.touch(8, true);
    pairs.finishStep([](uint64_t) { return false; },
                     [](uint64_t, bool) { FAIL() << "nothing ended yet"; });
    pairs.forgetIf([](uint64_t key) { return key == 7; });
    std::vector<uint64_t> ended;
    pairs.finishStep([](uint64_t) { return false; },
                     [&ended](uint64_t key, bool trigger) {
                         ended.push_back(key);
                         EXPECT_TRUE(trigger);
                     });
    EXPECT_EQ(ended, std::vector<uint64_t>{8});
    EXPECT_EQ(pairs.touch(7, false), Touch::Began);
}

// Many pairs coming and going make the table rebuild itself; pairs in touch keep
// their state through it.
TEST(TouchingPairs, PairsInTouchSurviveTheTableRebuildingItself) {
    TouchingPairs pairs;
    for (uint64_t step = 0; step < 200; ++step) {
        EXPECT_EQ(pairs.touch(1, false), step == 0 ? Touch::Began : Touch::Lasted);
        EXPECT_EQ(pairs.touch(1000 + step, false),
                  Touch::Began);  // a new pair every step, gone the next
        int ended = 0;
        pairs.finishStep([](uint64_t) { return false; }, [&ended](uint64_t, bool) { ++ended; });
        EXPECT_EQ(ended, step == 0 ? 0 : 1);
    }
}

}  // namespace

// The tutorial overlay over the first six level starts of the game, counted in the
// real settings store.

#include <gtest/gtest.h>

#include "ActionWorld.h"
#include "core/SavedKeys.h"

namespace level_testing {
namespace {

class TutorialsTest : public ActionWorld {
protected:
    void startLevel() {
        ASSERT_TRUE(scenes->loadNow("level"));
        frames(1);
    }
};

TEST_F(TutorialsTest, ShownOnSixStartsWhateverTheLevelThenSkipped) {
    writeScene("level", R"({"name": "CountDown", "active": false},
        {"name": "Hud"}, {"name": "Info", "active": false},
        {"name": "Tutorial", "components": [{"type": "Tutorials", "CountDownparent": "CountDown",
          "tutorial_info": "Info", "HudMenu": "Hud"}]})");
    for (int start = 1; start <= 7; ++start) {
        SCOPED_TRACE(start);
        startLevel();
        const bool shown = start <= 6;
        EXPECT_EQ(object("Info").activeSelf(), shown);
        EXPECT_EQ(object("CountDown").activeSelf(), !shown);
        EXPECT_FALSE(object("Hud").activeSelf()) << "the count-down brings the HUD back";
        EXPECT_EQ(store->getInt(SavedKeys::Infocount), std::min(start, 6));
    }
    // The player's dismiss control.
    object("Tutorial").sendMessage("Show_Info");
    EXPECT_FALSE(object("Info").activeSelf());
    EXPECT_TRUE(object("CountDown").activeSelf());
}

}  // namespace
}  // namespace level_testing

// Swipes: a drag of the primary pointer reported once per press as one of four
// bus events, on a phone-sized screen 1080 pixels wide (a swipe is longer than 72).

#include <gtest/gtest.h>

#include "core/ZorEvents.h"
#include "engine/core/RegistryBuilder.h"
#include "ui/DeviceWorld.h"
#include "ui/ZorSwipeControll.h"

namespace device_testing {
namespace {

// One list shared by the listener and the tests. It outlives each test, so the fixture empties it
// before anything is reported.
std::vector<std::string>& reports() {
    static std::vector<std::string> lines;
    return lines;
}

// Hears the swipes, as a menu would.
class SwipeListener : public engine::Behaviour {
public:
    void onEnable() override {
        ZorEvents::OnSwipeUp.subscribe<&SwipeListener::Up>(*this);
        ZorEvents::OnSwipeDown.subscribe<&SwipeListener::Down>(*this);
        ZorEvents::OnSwipeLeft.subscribe<&SwipeListener::Left>(*this);
        ZorEvents::OnSwipeRight.subscribe<&SwipeListener::Right>(*this);
    }
    // Mirrors onEnable() event by event. The events are shared by the whole program, so one left
    // subscribed could still call a listener that is gone.
    void onDisable() override {
        ZorEvents::OnSwipeUp.unsubscribe<&SwipeListener::Up>(*this);
        ZorEvents::OnSwipeDown.unsubscribe<&SwipeListener::Down>(*this);
        ZorEvents::OnSwipeLeft.unsubscribe<&SwipeListener::Left>(*this);
        ZorEvents::OnSwipeRight.unsubscribe<&SwipeListener::Right>(*this);
    }
    void Up(const Sender&) { reports().push_back("up"); }
    void Down(const Sender&) { reports().push_back("down"); }
    void Left(const Sender&) { reports().push_back("left"); }
    void Right(const Sender&) { reports().push_back("right"); }
};

class Swipes : public DeviceWorld {
protected:
    // The listener is added after the scene is loaded, so that it lives in that scene, and the
    // frame lets it subscribe before the first press.
    Swipes() {
        reports().clear();
        ui->setScreenSize(1080, 1920);
        load("swipe");
        world->createObject("Listener")->addComponent<SwipeListener>();
        frames(1);
    }
    ZorSwipeControll& swipes() { return *object("Swipes").component<ZorSwipeControll>(); }

    // Presses at the middle of the screen, moves by (right, up) pixels in `steps`
    // frames, and holds there (the pointer's y grows downwards).
    void drag(float right, float up, int steps = 1) {
        // The press gets a frame of its own before the pointer moves. Each later position is
        // measured from this start, not from the last step: drag(300, 0, 3) goes to x = 640, 740
        // and 840.
        const engine::Vec2 start{540.0f, 960.0f};
        input->push(engine::InputEvent::pointerDown(start));
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(steps);
            input->push(engine::InputEvent::pointerMove(start + engine::Vec2{right, -up} * share));
            frames(1);
        }
    }
    void release() {
        // Lifts the pointer where it is, so that the release adds no movement.
        input->push(engine::InputEvent::pointerUp(input->pointerPosition()));
        frames(1);
    }
};

TEST_F(Swipes, ADragIsReportedByItsSteepnessOncePastTheThreshold) {
    struct Case {
        const char* name;
        float right, up;
        std::vector<std::string> heard;
        int toucheCount;  // while still held
    };
    // The straight distance counts: 60, 60 is about 85 pixels and passes 72, while 50, 40 is about
    // 64 and does not. Past the threshold the longer axis decides, so 100 against 99 is "right",
    // and equal axes report nothing. The count tells these apart: -1 after a report, 0 after a
    // diagonal, 1 while still waiting.
    const std::vector<Case> cases = {
        {"100 right, 99 up", 100, 99, {"right"}, -1},
        {"exact diagonal 60, 60", 60, 60, {}, 0},
        {"straight up", 0, 200, {"up"}, -1},
        {"straight down", 0, -200, {"down"}, -1},
        {"left, slightly down", -200, -10, {"left"}, -1},
        {"steep up and left", -50, 120, {"up"}, -1},
        {"below the threshold", 50, 40, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports().clear();
        drag(c.right, c.up);
        EXPECT_EQ(reports(), c.heard);
        EXPECT_EQ(swipes().toucheCount, c.toucheCount);
        release();
        EXPECT_EQ(swipes().toucheCount, 0) << "a release always ends the gesture";
        EXPECT_EQ(reports(), c.heard) << "releasing reports nothing more";
    }
    // Each direction came up in some case and no release clears its flag, so by now all four are
    // set.
    EXPECT_TRUE(swipes().swipeRight && swipes().swipeUp && swipes().swipeDown && swipes().swipeLeft)
        << "the flags stay set";
}

TEST_F(Swipes, APressReportsOnceHoweverFarItGoes) {
    // The first step, 100 pixels, already reports. The rest of the drag and the jump far upwards
    // belong to the same press and must stay silent.
    drag(300, 0, 3);
    input->push(engine::InputEvent::pointerMove({540.0f, 200.0f}));
    frames(2);
    EXPECT_EQ(reports(), std::vector<std::string>{"right"});
    release();
    drag(0, 300);
    EXPECT_EQ(reports(), (std::vector<std::string>{"right", "up"}))
        << "the next press reports again";
}

TEST_F(Swipes, AGivenUpDiagonalDoesNotTrackUntilTheNextPress) {
    drag(80, 80);
    // Tracking ended at the diagonal: moving on to a clear swipe reports nothing.
    input->push(engine::InputEvent::pointerMove({940.0f, 960.0f}));
    // The pointer is now 400 pixels right of the start and level with it, which would be a clear
    // swipe had the diagonal not ended the tracking.
    frames(2);
    EXPECT_TRUE(reports().empty());
    release();
    drag(-300, 0);
    EXPECT_EQ(reports(), std::vector<std::string>{"left"});
}

TEST_F(Swipes, TheThresholdFollowsTheSensitivity) {
    // The threshold is the width divided by this value, 1080 / 5 = 216, so a higher value makes
    // shorter swipes count.
    swipes().tSensitivity = 5.0f;  // 216 pixels on this screen
    drag(200, 0);
    EXPECT_TRUE(reports().empty());
    // A move of just 20 pixels more, but 220 from the start of the press. A drag that is still too
    // short keeps being tracked, so this one passes 216 and reports.
    input->push(engine::InputEvent::pointerMove({540.0f + 220.0f, 960.0f}));
    frames(1);
    EXPECT_EQ(reports(), std::vector<std::string>{"right"});
}

}  // namespace
}  // namespace device_testing

// Keys, pointer and the virtual axes, from events, scripts and on-screen buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/input/Input.h"
#include "support/HeadlessWorld.h"
#include "support/TemporaryFolder.h"

namespace {

// Drives the input system through whole frames of a headless world and reads back keys, pointer
// and axes as a game would. The constructor adds the input to the world's systems, so a test
// pushes or schedules events, runs frames and then asks for the state. The world comes from a base
// class and is therefore built before the input that refers to it. Script tests write JSON to a
// temporary folder first, and the last test puts a capture between the events and the game.
class InputTest : public ::testing::Test, public testing_support::HeadlessWorld {
protected:
    InputTest() { world.addSystem(input); }
    engine::Input input{world};
};

TEST_F(InputTest, KeysArePressedForOneFrameAndHeldUntilReleased) {
    input.push(engine::InputEvent::keyDown(engine::Key::Escape));
    // A pushed event is read only after a frame has run. The first frame shows the press, the
    // second shows that only the held state lasts.
    frames(1);
    EXPECT_TRUE(input.keyDown(engine::Key::Escape));
    EXPECT_TRUE(input.key(engine::Key::Escape));
    frames(1);
    EXPECT_FALSE(input.keyDown(engine::Key::Escape));
    EXPECT_TRUE(input.key(engine::Key::Escape));
    input.push(engine::InputEvent::keyUp(engine::Key::Escape));
    frames(1);
    EXPECT_TRUE(input.keyUp(engine::Key::Escape));
    EXPECT_FALSE(input.key(engine::Key::Escape));
}

TEST_F(InputTest, KeyboardFeedsBothAxes) {
    struct Case {
        engine::Key key;
        const char* axis;
        float value;
    };
    const Case cases[] = {
        {engine::Key::Up, "Vertical", 1},      {engine::Key::W, "Vertical", 1},
        {engine::Key::Down, "Vertical", -1},   {engine::Key::S, "Vertical", -1},
        {engine::Key::Right, "Horizontal", 1}, {engine::Key::D, "Horizontal", 1},
        {engine::Key::Left, "Horizontal", -1}, {engine::Key::A, "Horizontal", -1}};
    // Each key is released and a frame is run before the next case, so that no press carries over
    // into it.
    for (const Case& c : cases) {
        input.push(engine::InputEvent::keyDown(c.key));
        frames(1);
        EXPECT_EQ(input.axis(c.axis), c.value) << c.axis;
        input.push(engine::InputEvent::keyUp(c.key));
        frames(1);
        EXPECT_EQ(input.axis(c.axis), 0.0f);
    }
    // Opposite keys cancel; everything together stays within -1..1.
    input.push(engine::InputEvent::keyDown(engine::Key::Up));
    input.push(engine::InputEvent::keyDown(engine::Key::Down));
    frames(1);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    // The holds are read back without running a frame. Two holds of 1 under different ids would
    // add up to 2, yet the axis must read 1.
    input.holdAxis(1, "Vertical", 1.0f);
    input.holdAxis(2, "Vertical", 1.0f);
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
}

TEST_F(InputTest, ALetterKeyNeverPushesAgainstAnotherSource) {
    struct Case {
        const char* what;
        std::vector<engine::Key> keys;
        float pedal;    // an on-screen pedal's hold, 0 for none
        float gamepad;  // the pad's throttle
        float vertical;
    };
    // W and S count only while no arrow, pedal or gamepad is pushing the axis. S with the up arrow
    // therefore reads 1 and not 0, while W and S by themselves cancel to 0.
    const Case cases[] = {
        {"S over the up arrow", {engine::Key::Up, engine::Key::S}, 0.0f, 0.0f, 1.0f},
        {"W over the down arrow", {engine::Key::Down, engine::Key::W}, 0.0f, 0.0f, -1.0f},
        {"S over the throttle pedal", {engine::Key::S}, 1.0f, 0.0f, 1.0f},
        {"S and W over the pad's trigger", {engine::Key::S, engine::Key::W}, 0.0f, 1.0f, 1.0f},
        {"S with the brake pedal", {engine::Key::S}, -1.0f, 0.0f, -1.0f},
        {"W and S alone cancel", {engine::Key::W, engine::Key::S}, 0.0f, 0.0f, 0.0f},
        {"the arrows cancel", {engine::Key::Up, engine::Key::Down}, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        for (engine::Key key : c.keys) input.push(engine::InputEvent::keyDown(key));
        // Case rows use 0 for no pedal, so no hold is made for them, and the release further down
        // must then be harmless for an id that holds nothing.
        if (c.pedal != 0.0f) input.holdAxis(3, "Vertical", c.pedal);
        input.setGamepadAxes(0.0f, c.gamepad);
        frames(1);
        EXPECT_EQ(input.axis("Vertical"), c.vertical) << c.what;
        for (engine::Key key : c.keys) input.push(engine::InputEvent::keyUp(key));
        input.releaseAxis(3);
        // Keys, pedal and gamepad are all let go and a frame is run, otherwise one row's throttle
        // would still count in the next.
        input.setGamepadAxes(0.0f, 0.0f);
        frames(1);
    }
    // The same holds across: D over the left arrow leaves the tilt back.
    input.push(engine::InputEvent::keyDown(engine::Key::Left));
    input.push(engine::InputEvent::keyDown(engine::Key::D));
    frames(1);
    EXPECT_EQ(input.axis("Horizontal"), -1.0f);
}

TEST_F(InputTest, AnOnScreenPedalHoldsTheAxisUntilReleased) {
    // The first argument names the holder, and the release has to give the same number. The hold
    // is made once and must last through later frames without being repeated.
    input.holdAxis(7, "Vertical", 1.0f);
    for (int i = 0; i < 3; ++i) {
        frames(1);
        EXPECT_EQ(input.axis("Vertical"), 1.0f);
    }
    input.releaseAxis(7);
    frames(1);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    EXPECT_EQ(input.axis("Sideways"), 0.0f) << "unknown axes read 0";
}

TEST_F(InputTest, AScriptFileReleasesEventsAtTheirTimes) {
    const testing_support::TemporaryFolder folder;
    const auto file = folder / "script.json";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the script is loaded.
    std::ofstream(file) << R"([{"t": 0.5, "axis": "Vertical", "value": 1},
                               {"t": 1.0, "pointer": "down", "x": 40, "y": 60},
                               {"t": 1.5, "axis": "Vertical", "value": 0},
                               {"t": 1.5, "pointer": "up", "x": 40, "y": 60}])";
    std::string error;
    ASSERT_TRUE(input.loadScript(file, error)) << error;
    frames(1);
    // The first event is due at 0.5, so after a single frame the axis must still be at rest.
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    while (world.time().unscaledTime < 0.55) frames(1);
    // The wait goes on to 0.55 rather than 0.5, so that the frame in which the event falls due has
    // already run.
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
    while (world.time().unscaledTime < 1.05) frames(1);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), engine::Vec2(40, 60));
    while (world.time().unscaledTime < 1.55) frames(1);
    // Two events share the time 1.5, and both must have been played by now: the pointer is up and
    // the axis is back at 0.
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

TEST_F(InputTest, ABadScriptIsRefusedWithTheFileTheEventAndTheField) {
    struct Case {
        const char* text;
        const char* where;  // expected after the file name, "" for a whole-file problem
    };
    // Field errors must name the event by its index from 0, as in the second event of a pair
    // giving "event 1". A number in place of true or false is refused for "down", and 1e400 is too
    // large for a double, so it counts as a problem of the whole file.
    const Case cases[] = {
        {"{}", ""},
        {"not json", ""},
        {R"([{"key": "A"}])", "event 0: field \"t\""},
        {R"([{"t": 1, "key": "A"}, {"t": 1, "key": "Nope"}])", "event 1: field \"key\""},
        {R"([{"t": 1, "axis": "Roll", "value": 1}])", "event 0: field \"axis\""},
        {R"([{"t": 1}])", "event 0: needs"},
        {R"([{"t": 1, "key": "A", "down": "yes"}])", "event 0: field \"down\""},
        {R"([{"t": 1, "key": "A", "down": 1}])", "event 0: field \"down\""},
        {R"([{"t": 1, "pointer": "down", "x": "left"}])", "event 0: field \"x\""},
        {R"([{"t": 1, "pointer": "up", "y": null}])", "event 0: field \"y\""},
        {R"([{"t": 1, "axis": "Vertical", "value": "full"}])", "event 0: field \"value\""},
        {R"([{"t": 1, "axis": "Vertical"}])", "event 0: field \"value\""},
        {R"([{"t": -1, "key": "A"}])", "event 0: field \"t\""},
        {R"([{"t": 1e400, "key": "A"}])", ""},
        {R"([3])", "event 0: "},
    };
    const testing_support::TemporaryFolder folder;
    const auto file = folder / "bad.json";
    for (const Case& c : cases) {
        // Opening the stream empties the file, so each case replaces the text of the one before
        // it.
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(input.loadScript(file, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file's path.
        EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.text << " gave " << error;
    }
}

TEST_F(InputTest, ARefusedScriptPlaysNoneOfItsEvents) {
    const testing_support::TemporaryFolder folder;
    const auto file = folder / "half.json";
    // The first event is sound and due at once, and only the second is wrong. A loader that queued
    // events while reading would already have taken the first.
    std::ofstream(file) << R"([{"t": 0, "key": "Space"}, {"t": 0, "key": "Space", "down": 2}])";
    std::string error;
    ASSERT_FALSE(input.loadScript(file, error));
    // Two frames are enough for an event at time 0 to play if it had been kept.
    frames(2);
    EXPECT_FALSE(input.key(engine::Key::Space));
}

}  // namespace

namespace {

// Takes every pointer event, as an ad drawn over the game does.
struct PointerTaker : engine::InputCapture {
    int taken = 0;
    // Returning true keeps the event from the game. Pointer events are recognised by ruling out
    // the two key types and the axis type, so a type added to the enum later would count as a
    // pointer event here.
    bool capture(const engine::InputEvent& event) override {
        const bool pointer = event.type != engine::InputEvent::Type::KeyDown &&
                             event.type != engine::InputEvent::Type::KeyUp &&
                             event.type != engine::InputEvent::Type::Axis;
        if (pointer) ++taken;
        return pointer;
    }
};

TEST_F(InputTest, ACaptureTakesEventsBeforeTheGameSeesThem) {
    PointerTaker taker;
    // The input is given a pointer to a local that goes away before the fixture does, which is why
    // the capture is set back to null before the test ends.
    input.setCapture(&taker);
    input.push(engine::InputEvent::pointerDown({100, 100}));
    input.push(engine::InputEvent::keyDown(engine::Key::Enter));
    // Scripted events pass the capture as well: a headless run shows what a player gets.
    input.schedule(0.0, engine::InputEvent::pointerUp({100, 100}));
    frames(1);
    // One pushed press and one scheduled release make two. The Enter key was offered too, but it
    // was let through and not counted.
    EXPECT_EQ(taker.taken, 2);
    EXPECT_FALSE(input.pointerDown());
    EXPECT_FALSE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.keyDown(engine::Key::Enter));

    input.setCapture(nullptr);
    input.push(engine::InputEvent::pointerDown({5, 5}));
    frames(1);
    EXPECT_TRUE(input.pointerDown());
    // Still two: once the capture is removed the press goes to the game, and the old taker is no
    // longer asked.
    EXPECT_EQ(taker.taken, 2);
}

}  // namespace

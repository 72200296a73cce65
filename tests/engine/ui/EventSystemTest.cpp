// Presses, clicks, selection and submit through the event system, fed by pointer
// and key events pushed into Input as the window or an input script would.

#include "UiFixture.h"
#include "engine/ui/AxisButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// A game button that records which hooks reached it.
class RecordingButton : public Button {
public:
    // The press and release hooks only record, while click and submit also call Button's version,
    // so bound calls and listeners still run on a recording button.
    void onPointerDown(const PointerEvent& event) override {
        ++downs;
        lastDown = event;
    }
    void onPointerUp(const PointerEvent& event) override {
        ++ups;
        lastUp = event;
    }
    void onPointerClick(const PointerEvent& event) override {
        ++clicks;
        Button::onPointerClick(event);
    }
    void onSubmit() override {
        ++submits;
        Button::onSubmit();
    }
    int downs = 0, ups = 0, clicks = 0, submits = 0;
    PointerEvent lastDown, lastUp;
};

// The constructor builds one canvas and one event system before each test body runs. Buttons from
// button() hang under that canvas unless a parent is given, and a later one is a later sibling,
// which decides who is on top.
class EventSystemTest : public UiWorldTest {
protected:
    EventSystemTest() {
        canvas = makeCanvas();
        events = makeEventSystem()->component<EventSystem>();
    }
    // A button with an image, centred at (x, y) canvas units from the middle.
    RecordingButton* button(const char* name, Vec2 at, Vec2 size = {200, 100},
                            Transform* parent = nullptr) {
        SceneObject* object = world.createObject(name, parent ? parent : &canvas->transform());
        place(object, at, size);
        object->addComponent<Image>();
        return object->addComponent<RecordingButton>();
    }

    SceneObject* canvas = nullptr;
    EventSystem* events = nullptr;
};

// Screen 1280 x 720 at the reference resolution: canvas (0, 0) is pixel (640, 360).
constexpr Vec2 kCentre{640, 360};

// Lower spans x 540 to 740 and Upper 640 to 840. The first tap at x 690 is inside both, the second
// at x 560 is inside Lower alone. Checking downs as well as clicks shows that the covered button
// does not even hear the press.
TEST_F(EventSystemTest, APressOnOverlappingButtonsReachesTheTopOne) {
    RecordingButton* lower = button("Lower", {0, 0});
    RecordingButton* upper = button("Upper", {100, 0});  // later sibling: drawn on top

    tap(kCentre + Vec2{50, 0});  // inside both
    EXPECT_EQ(upper->clicks, 1);
    EXPECT_EQ(lower->downs, 0);

    tap(kCentre + Vec2{-80, 0});  // inside the lower one only
    EXPECT_EQ(lower->clicks, 1);
    EXPECT_EQ(upper->clicks, 1);
}

// Below is created after OnPopup and fills the same rectangle, so creation order alone would put
// it on top. The popup's order of 10 has to outweigh that.
TEST_F(EventSystemTest, TheCanvasWithTheHigherSortingOrderIsOnTop) {
    SceneObject* popup = makeCanvas("Popup", 10);
    RecordingButton* onPopup = button("OnPopup", {0, 0}, {200, 100}, &popup->transform());
    RecordingButton* below = button("Below", {0, 0});  // created later, lower canvas

    tap(kCentre);
    EXPECT_EQ(onPopup->clicks, 1);
    EXPECT_EQ(below->clicks, 0);
}

// Being hit and being able to respond are separate. A button that is switched off still blocks the
// one below through its image, and the press goes through once that image stops being a raycast
// target or the whole object is inactive.
TEST_F(EventSystemTest, WhatCannotTakeAPressStillCoversWhatIsBelow) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& cover, RecordingButton& coverButton)> setUp;
        bool coverClicked, belowClicked;
    };
    const Case cases[] = {
        {"interactable cover", [](SceneObject&, RecordingButton&) {}, true, false},
        {"non-interactable button",
         [](SceneObject&, RecordingButton& b) { b.setInteractable(false); }, false, false},
        {"disabled button", [](SceneObject&, RecordingButton& b) { b.setEnabled(false); }, false,
         false},
        {"image that lets the pointer through",
         [](SceneObject& cover, RecordingButton& b) {
             // Both switches are needed for this case: the button is disabled so that it cannot
             // take the press, and the image stops catching the pointer so that it no longer
             // covers Below.
             b.setEnabled(false);
             cover.component<Image>()->raycastTarget = false;
         },
         false, true},
        {"hidden cover", [](SceneObject& cover, RecordingButton&) { cover.setActive(false); },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingButton* below = button("Below", {0, 0});
        RecordingButton* cover = button("Cover", {0, 0});
        c.setUp(cover->object(), *cover);
        tap(kCentre);
        // A press without a click would also count as the cover reacting, so the cases that expect
        // no reaction rule out both.
        EXPECT_EQ(cover->clicks + cover->downs > 0, c.coverClicked);
        EXPECT_EQ(below->clicks == 1, c.belowClicked);
        // Both buttons go before the next case, or they would stay at the centre and take part in
        // its hit test.
        world.destroyNow(&below->object());
        world.destroyNow(&cover->object());
    }
}

// Other is centred 200 units below the middle, so it covers pixel rows 510 to 610 and the release
// at row 560 lands on it. Play still gets the release because it took the press, but neither
// button gets a click.
TEST_F(EventSystemTest, AClickNeedsTheReleaseOnThePressedElement) {
    RecordingButton* play = button("Play", {0, 0});
    RecordingButton* other = button("Other", {0, -200});
    input.push(InputEvent::pointerDown(kCentre));
    frames(1);
    EXPECT_EQ(play->downs, 1);
    EXPECT_TRUE(play->isPressed());
    input.push(InputEvent::pointerUp(kCentre + Vec2{0, 200}));  // over Other
    frames(1);
    EXPECT_EQ(play->ups, 1) << "the pressed element hears its release wherever it happens";
    EXPECT_EQ(play->clicks, 0);
    EXPECT_EQ(other->clicks + other->ups, 0);
    EXPECT_FALSE(play->isPressed());

    // The event carries what a game button needs to tell a drag from a tap.
    EXPECT_EQ(play->lastUp.pressPosition, kCentre);
    EXPECT_EQ(play->lastUp.position, kCentre + Vec2(0, 200));
    EXPECT_EQ(play->lastUp.screenSize, Vec2(1280, 720));

    // Down and up within one frame still make a click.
    input.push(InputEvent::pointerDown(kCentre));
    // Both events wait in the queue for the same frame. Input that looked only at the pointer's
    // state at the end of the frame would see no press at all.
    input.push(InputEvent::pointerUp(kCentre));
    frames(1);
    EXPECT_EQ(play->clicks, 1);
}

// The bound call hides the panel, and the first callback records whether it was already hidden, so
// the recorded text proves the order. After the first listener is removed by its id, the second
// tap adds just one more "second".
TEST_F(EventSystemTest, ClicksRunTheBoundCallsThenTheCallbacks) {
    RecordingButton* close = button("Close", {0, 0});
    SceneObject* panel = world.createObject("Panel", &canvas->transform());
    close->onClick.calls.push_back(BoundCall{panel, "SetActive", Arg{0}});
    std::vector<std::string> order;
    const int first = close->addClickListener([&] {
        order.push_back(panel->activeSelf() ? "callback saw the panel shown" : "callback");
    });
    close->addClickListener([&] { order.push_back("second"); });

    tap(kCentre);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "second"}));

    close->removeClickListener(first);
    tap(kCentre);
    EXPECT_EQ(order, (std::vector<std::string>{"callback", "second", "second"}));
}

// The listener destroys the button while its own click is being delivered, so whatever runs after
// the listener must not touch the button again. Capturing the object pointer lets the listener
// work without going through the button.
TEST_F(EventSystemTest, AButtonMayDestroyItselfWhenClicked) {
    RecordingButton* once = button("Once", {0, 0});
    SceneObject* object = &once->object();
    once->addClickListener([this, object] { world.destroyNow(object); });
    input.push(InputEvent::pointerDown(kCentre));
    input.push(InputEvent::pointerUp(kCentre));
    frames(1);
    EXPECT_EQ(world.find("Once"), nullptr);
    tap(kCentre);  // nothing left there to press
}

TEST_F(EventSystemTest, EnterSubmitsTheSelectedElement) {
    RecordingButton* play = button("Play", {0, 0});
    RecordingButton* shop = button("Shop", {0, -200});
    // Set before the first frame, because the event system picks up its first selection when it
    // starts.
    events->firstSelected = &play->object();
    frames(1);  // the event system starts
    EXPECT_EQ(events->selected(), &play->object());

    input.push(InputEvent::keyDown(Key::Enter));
    frames(1);
    // The key is released so that a later keyDown counts as a new press rather than a key still
    // held.
    input.push(InputEvent::keyUp(Key::Enter));
    frames(1);
    EXPECT_EQ(play->submits, 1);
    EXPECT_EQ(play->clicks, 0) << "a submit is not a pointer click";

    // A press selects what it lands on; a press on nothing clears the selection.
    tap(kCentre + Vec2{0, 200});
    EXPECT_EQ(events->selected(), &shop->object());
    tap({5, 5});
    EXPECT_EQ(events->selected(), nullptr);
    input.push(InputEvent::keyDown(Key::Enter));
    frames(1);
    // The sum is still 1 from Play's earlier submit, so Enter with nothing selected reached
    // neither button.
    EXPECT_EQ(play->submits + shop->submits, 1);

    // A selected element that became non-interactable is not submitted.
    play->select();
    play->setInteractable(false);
    // Enter was left down by the step above. Without this release the next keyDown would not be a
    // fresh press, and the check could pass for the wrong reason.
    input.push(InputEvent::keyUp(Key::Enter));
    input.push(InputEvent::keyDown(Key::Enter));
    frames(1);
    EXPECT_EQ(play->submits, 1);
}

// The label is given no Layout, and LayoutTest expects such an element to fill its parent, so the
// tap falls on label and button together. The click has to arrive at the button in the label's
// parent.
TEST_F(EventSystemTest, PressesAlsoReachTheButtonAboveALabel) {
    RecordingButton* play = button("Play", {0, 0});
    SceneObject* label = world.createObject("Label", &play->transform());
    label->addComponent<Text>()->text = "Play";
    tap(kCentre);
    EXPECT_EQ(play->clicks, 1);
}

TEST_F(EventSystemTest, TintsShowTheButtonState) {
    RecordingButton* play = button("Play", {0, 0});
    Image* image = play->object().component<Image>();
    // The tint is read after a frame has run, since a state change shows on the image once the
    // frame has processed it.
    const auto tintAfterFrame = [&] {
        frames(1);
        return image->tint;
    };
    EXPECT_EQ(tintAfterFrame(), play->normalColor);
    input.push(InputEvent::pointerDown(kCentre));
    EXPECT_EQ(tintAfterFrame(), play->pressedColor);
    input.push(InputEvent::pointerUp(kCentre));
    EXPECT_EQ(tintAfterFrame(), play->normalColor);
    // Written straight to the field instead of through setInteractable, so the tint has to follow
    // the field's current value and not depend on the setter being called.
    play->interactable = false;
    EXPECT_EQ(tintAfterFrame(), play->disabledColor);
}

// Adds pedals of 160 by 160 units to the canvas and event system of the base fixture. Each pedal
// drives one named axis with a fixed value, and the tests read the result back through input.axis.
class AxisButtonTest : public EventSystemTest {
protected:
    AxisButton* pedal(const char* name, Vec2 at, const char* axis, float value) {
        SceneObject* object = world.createObject(name, &canvas->transform());
        place(object, at, {160, 160});
        object->addComponent<Image>();
        auto* button = object->addComponent<AxisButton>();
        button->axisName = axis;
        button->value = value;
        return button;
    }
};

TEST_F(AxisButtonTest, PedalsAndTiltButtonsHoldTheirAxisWhilePressed) {
    struct Case {
        const char* axis;
        float value;
    };
    const Case cases[] = {
        {"Vertical", 1.0f}, {"Vertical", -1.0f}, {"Horizontal", 1.0f}, {"Horizontal", -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.axis) + " " + std::to_string(c.value));
        AxisButton* button = pedal("Pedal", {0, 0}, c.axis, c.value);
        input.push(InputEvent::pointerDown(kCentre));
        frames(1);
        EXPECT_EQ(input.axis(c.axis), c.value);
        frames(1);
        EXPECT_EQ(input.axis(c.axis), c.value) << "held across frames";
        // The pedal reaches 80 pixels from the centre, so a move of 300 is well outside it. The
        // axis follows the press that began on the pedal, not where the pointer is now.
        input.push(InputEvent::pointerMove(kCentre + Vec2{300, 0}));
        frames(1);
        EXPECT_EQ(input.axis(c.axis), c.value) << "a thumb sliding off keeps the pedal down";
        input.push(InputEvent::pointerUp(kCentre + Vec2{300, 0}));
        frames(1);
        EXPECT_EQ(input.axis(c.axis), 0.0f);
        // Removes this pedal so that the next case presses a single new one at the same spot.
        world.destroyNow(&button->object());
    }
}

// Hiding the pressed pedal has to return the axis to 0 with no release from the pointer. The
// release that comes later, over the hidden pedal, must change nothing. Brake drives the same axis
// the other way and must stay untouched.
TEST_F(AxisButtonTest, AHiddenPedalLetsGo) {
    AxisButton* gas = pedal("Gas", {200, 0}, "Vertical", 1.0f);
    AxisButton* brake = pedal("Brake", {-200, 0}, "Vertical", -1.0f);
    input.push(InputEvent::pointerDown(kCentre + Vec2{200, 0}));
    frames(1);
    EXPECT_EQ(input.axis("Vertical"), 1.0f);
    EXPECT_FALSE(brake->isHolding());
    gas->object().setActive(false);  // the fail panel hides the HUD
    frames(1);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
    input.push(InputEvent::pointerUp(kCentre + Vec2{200, 0}));
    frames(1);
    EXPECT_EQ(input.axis("Vertical"), 0.0f);
}

class InterfaceWithoutEventSystem : public UiWorldTest {};

// Three full clicks over three frames give no click and a single log line, so the warning is not
// repeated per frame or per press. Once an event system exists the count becomes 1, not 4: the
// earlier presses were dropped, not kept for later.
TEST_F(InterfaceWithoutEventSystem, IgnoresThePointerAndSaysSoOnce) {
    LogCapture log;
    SceneObject* canvas = world.createObject("Canvas");
    canvas->addComponent<Canvas>();
    SceneObject* object = world.createObject("Play", &canvas->transform());
    auto* play = object->addComponent<Button>();
    int clicks = 0;
    play->addClickListener([&] { ++clicks; });
    for (int i = 0; i < 3; ++i) {
        input.push(InputEvent::pointerDown(kCentre));
        input.push(InputEvent::pointerUp(kCentre));
        frames(1);
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log.count("no EventSystem"), 1);

    // An event system added later (the menus' checker makes one) takes over.
    world.createObject("EventSystem")->addComponent<EventSystem>();
    input.push(InputEvent::pointerDown(kCentre));
    input.push(InputEvent::pointerUp(kCentre));
    frames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing

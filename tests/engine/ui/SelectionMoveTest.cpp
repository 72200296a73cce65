// Moving the interface's selection with the arrow keys, the gamepad's d-pad and
// its left stick: the nearest pressable element that way on screen, and what the
// selected element looks like.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine::testing {
namespace {

class SelectionMoveTest : public UiWorldTest {
protected:
    SelectionMoveTest() {
        canvas = makeCanvas();
        events = makeEventSystem()->component<EventSystem>();
    }
    // A 120 x 80 button centred at (x, y) canvas units from the middle, y up.
    Button* button(const std::string& name, Vec2 at) {
        SceneObject* object = world.createObject(name, &canvas->transform());
        place(object, at, {120, 80});
        object->addComponent<Image>();
        return object->addComponent<Button>();
    }
    void push(Key key) {
        input.push(InputEvent::keyDown(key));
        frames(1);
        input.push(InputEvent::keyUp(key));
        frames(1);
    }
    std::string selectedName() const {
        return events->selected() != nullptr ? events->selected()->name() : "none";
    }
    // The grid of the tests, as the player sees it:
    //      A   B   C
    //      D h E F(off)
    //          G
    // h is hidden and F does not take presses.
    void buildGrid() {
        for (const auto& [name, at] : std::vector<std::pair<std::string, Vec2>>{{"A", {-300, 200}},
                                                                                {"B", {0, 200}},
                                                                                {"C", {300, 200}},
                                                                                {"D", {-300, 0}},
                                                                                {"h", {-150, 0}},
                                                                                {"E", {0, 0}},
                                                                                {"F", {300, 0}},
                                                                                {"G", {0, -200}}})
            button(name, at);
        world.findByPath("Canvas/h")->setActive(false);
        world.findByPath("Canvas/F")->component<Button>()->setInteractable(false);
    }

    SceneObject* canvas = nullptr;
    EventSystem* events = nullptr;
};

TEST_F(SelectionMoveTest, AMoveGoesToTheNearestPressableElementThatWay) {
    struct Case {
        std::string from;
        Key key;
        std::string to;
    };
    const std::vector<Case> cases = {
        {"E", Key::Left, "D"},   // past the hidden one
        {"E", Key::Right, "C"},  // past the one that takes no presses
        {"E", Key::Up, "B"},       {"E", Key::Down, "G"},    {"D", Key::Up, "A"},
        {"B", Key::Right, "C"},    {"G", Key::Left, "D"},    {"G", Key::Down, "G"},
        {"A", Key::PadRight, "B"}, {"B", Key::PadDown, "E"}, {"E", Key::PadLeft, "D"},
        {"A", Key::PadUp, "A"},
    };
    buildGrid();
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + " " + std::to_string(static_cast<int>(c.key)));
        events->setSelected(world.findByPath("Canvas/" + c.from));
        push(Key::Down);  // the first move shows the selection where it is
        events->setSelected(world.findByPath("Canvas/" + c.from));
        push(c.key);
        EXPECT_EQ(selectedName(), c.to);
    }
}

TEST_F(SelectionMoveTest, TheFirstMoveStartsAtTheFirstSelectedOrTopLeft) {
    struct Case {
        std::string firstSelected;  // empty: none set
        std::string startsAt;
    };
    const std::vector<Case> cases = {
        {"", "A"},
        {"G", "G"},
        {"F", "A"},
        {"h", "A"},
    };
    buildGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstSelected);
        events->setSelected(nullptr);
        events->firstSelected =
            c.firstSelected.empty() ? nullptr : world.findByPath("Canvas/" + c.firstSelected);
        push(Key::Right);
        EXPECT_EQ(selectedName(), c.startsAt);
        push(Key::Right);
        EXPECT_NE(selectedName(), c.startsAt) << "the next move moves";
    }
}

// The stick moves once per push past half way; holding it over does not repeat.
TEST_F(SelectionMoveTest, TheStickMovesOncePerPush) {
    buildGrid();
    events->setSelected(world.findByPath("Canvas/A"));
    input.setGamepadStick({0.9f, 0.1f});
    frames(1);
    EXPECT_EQ(selectedName(), "A") << "shown first";
    input.setGamepadStick({0.0f, 0.0f});
    frames(1);
    input.setGamepadStick({0.9f, 0.1f});
    frames(3);
    EXPECT_EQ(selectedName(), "B");
    input.setGamepadStick({0.3f, 0.0f});  // inside half way: let go
    frames(1);
    input.setGamepadStick({0.0f, -0.8f});
    frames(1);
    EXPECT_EQ(selectedName(), "E");
}

// In a level the arrows and the stick drive the car: only the d-pad moves there.
TEST_F(SelectionMoveTest, WhereTheArrowsDriveOnlyTheDpadMoves) {
    buildGrid();
    events->drivingKeysMove = false;
    events->setSelected(world.findByPath("Canvas/A"));
    push(Key::PadDown);  // shows the selection
    push(Key::Right);
    input.setGamepadStick({0.9f, 0.0f});
    frames(1);
    input.setGamepadStick({0.0f, 0.0f});
    EXPECT_EQ(selectedName(), "A");
    push(Key::PadRight);
    EXPECT_EQ(selectedName(), "B");
}

// The selected element wears its tint once the player moves the selection; a
// press of the pointer selects without it.
TEST_F(SelectionMoveTest, TheSelectedElementShowsIt) {
    Button* left = button("Left", {-200, 0});
    Button* right = button("Right", {200, 0});
    right->selectedColor = Color{0.2f, 0.9f, 0.2f, 1.0f};
    auto tintOf = [](const Button* b) { return b->object().component<Image>()->tint; };

    push(Key::Right);
    EXPECT_EQ(selectedName(), "Left");
    push(Key::Right);
    EXPECT_EQ(selectedName(), "Right");
    frames(1);
    EXPECT_EQ(tintOf(right), right->selectedColor);
    EXPECT_EQ(tintOf(left), left->normalColor);

    tap(Vec2{640 - 200, 360});
    frames(1);
    EXPECT_EQ(selectedName(), "Left");
    EXPECT_EQ(tintOf(left), left->normalColor);
    EXPECT_EQ(tintOf(right), right->normalColor);
}

}  // namespace
}  // namespace engine::testing

/*
 * Steps through the menus one act() call at a time: a control pressed in one call is released in
 * the next, and a pause follows before the screen is looked at again. choose() ranks what can be
 * pressed, from the scorecard's menu button down to the level pages, and each candidate must pass
 * pressable() first. The wanted level is worked out afresh from the saved progress, so no route is
 * remembered between looks and an unexpected panel doesn't upset it.
 */
#include "app/MenuPilot.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Interface.h"
#include "engine/ui/Layout.h"
#include "menus/LevelPage.h"
#include "ui/GameEnd.h"

namespace app {

namespace {

// The worlds in the order a player takes them: the desert first, the port area after.
constexpr std::array<std::string_view, 2> kWorlds = {"desert", "portarea"};
constexpr int kLevelsPerWorld = 24;

// The controls a player presses on the way to a world, by object name, in the order
// they look for them.
constexpr std::array<std::string_view, 4> kRoute = {"Play", "Ok", "No", "Select"};
constexpr std::array<std::string_view, 4> kDays = {"day1", "day2", "day3", "day4"};

engine::Vec2 centreOf(const engine::Rect& area) {
    return {area.x + area.width / 2, area.y + area.height / 2};
}

// Whether a press at the control's centre reaches it: nothing drawn over it (a panel
// opened on top) takes the press, as the event system decides.
bool onTop(const engine::World& world, const engine::Selectable& control,
           const engine::Rect& area) {
    const engine::Interface* ui = world.services().ui;
    // Without an interface there is nothing to test against, so the control counts as uncovered.
    if (ui == nullptr) return true;
    const engine::SceneObject* hit = ui->hitTest(centreOf(area));
    // The hit may be a picture or label inside the control, so the search climbs to the nearest
    // Selectable, the one taken to receive the press. A hit on nothing, or on objects with no
    // Selectable above them, ends in false.
    for (const engine::Transform* at = hit != nullptr ? &hit->transform() : nullptr; at != nullptr;
         at = at->parent()) {
        if (at->object().component<engine::Selectable>() != nullptr)
            return &at->object() == &control.object();
    }
    return false;
}

// Besides being shown and uncovered, the control must have a Layout with a real area. press()
// relies on this and uses the Layout without a null check.
bool pressable(const engine::World& world, const engine::Selectable* control) {
    if (control == nullptr || !control->acceptsInput()) return false;
    const auto* layout = control->object().component<engine::Layout>();
    if (layout == nullptr) return false;
    const engine::Rect& area = layout->screenRect();
    return area.width > 0.0f && area.height > 0.0f && onTop(world, *control, area);
}

// Objects may share a name, so one that can't be pressed is passed over and the search goes on to
// the next.
engine::Selectable* pressableNamed(engine::World& world, std::string_view name) {
    for (engine::Selectable* control : world.findComponents<engine::Selectable>()) {
        if (control->object().name() == name && pressable(world, control)) return control;
    }
    return nullptr;
}

engine::Selectable* pressableArrow(engine::World& world,
                                   const engine::Ref<engine::SceneObject>& arrow) {
    if (!arrow) return nullptr;
    auto* control = arrow->component<engine::Selectable>();
    return pressable(world, control) ? control : nullptr;
}

// A day button is today's when the lock beside it is off.
bool dayIsOpen(const engine::Selectable& day) {
    const engine::Transform* card = day.transform().parent();
    if (card == nullptr) return true;
    for (const engine::Transform* sibling : card->children()) {
        // The first child named "Lock" decides, by its own active flag. A day with no parent or no
        // such child counts as open.
        if (sibling->object().name() == "Lock") return !sibling->object().activeSelf();
    }
    return true;
}

// The world card's name on the world choice: "desert" -> "Desert".
std::string worldCardName(std::string_view world) {
    std::string name(world);
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// An object counts as below itself, because the climb starts at `inner`.
bool isBelow(const engine::Transform& inner, const engine::SceneObject& outer) {
    for (const engine::Transform* at = &inner; at != nullptr; at = at->parent()) {
        if (&at->object() == &outer) return true;
    }
    return false;
}

// The page of a level page that holds `button`; -1 when none does.
int pageHolding(const LevelPage& page, const engine::Button& button) {
    for (size_t i = 0; i < page.Pages.size(); ++i) {
        if (page.Pages[i] && isBelow(button.transform(), *page.Pages[i]))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void MenuPilot::act(engine::World& world) {
    engine::Input* input = world.services().input;
    if (input == nullptr) return;
    if (held) {
        input->push(engine::InputEvent::pointerUp(input->pointerPosition()));
        held = {};
        waitFrames = kThinkFrames;
        return;
    }
    // A press in call 1 is released in call 2, calls 3 to 17 count the 15 frames down, and call 18
    // may press again. When nothing can be pressed the counter stays at 0, so the next call looks
    // again at once.
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    engine::Selectable* control = choose(world);
    if (control == nullptr) return;
    // The null return above has to come first: scorecardMenuButton() gives null when there is no
    // scorecard, and two nulls would compare equal and set the flag. Nothing clears the flag
    // again; Autopilot::backAtMenu reads it.
    if (control == scorecardMenuButton(world)) scorecardLeft = true;
    press(world, *control);
}

MenuPilot::Level MenuPilot::levelToPlay(const engine::World& world) {
    for (std::string_view name : kWorlds) {
        for (int number = 1; number <= kLevelsPerWorld; ++number) {
            const std::string level = SavedKeys::levelSceneName(name, number);
            // Zero marks a level not finished. With desert 1 to 5 non-zero and desert 6 at zero,
            // the result is {"desert", 6}, whatever the port area holds. The name is a view into
            // the constant kWorlds, so the Level may outlive this call.
            if (SavedProgress::readInt(world, SavedKeys::levelKey(level)) == 0)
                return {name, number};
        }
    }
    // Every level finished: the one chosen last, as a player going for more stars.
    const std::string last = SavedProgress::readString(world, SavedKeys::LevelToLoad);
    for (std::string_view name : kWorlds) {
        for (int number = 1; number <= kLevelsPerWorld; ++number) {
            if (SavedKeys::levelSceneName(name, number) == last) return {name, number};
        }
    }
    // Reached when the saved name matches no level: the last one of the last world, {"portarea",
    // 24}.
    return {kWorlds.back(), kLevelsPerWorld};
}

// The order is the priority. While a control from an earlier step can be pressed, the later ones
// wait, and the saved progress isn't read until the scorecard, the days and the route have all
// come up empty.
engine::Selectable* MenuPilot::choose(engine::World& world) const {
    if (engine::Selectable* menu = scorecardMenuButton(world)) return menu;
    for (std::string_view day : kDays) {
        engine::Selectable* control = pressableNamed(world, day);
        if (control != nullptr && dayIsOpen(*control)) return control;
    }
    for (std::string_view name : kRoute) {
        if (engine::Selectable* control = pressableNamed(world, name)) return control;
    }
    const Level wanted = levelToPlay(world);
    if (engine::Selectable* card = pressableNamed(world, worldCardName(wanted.world))) return card;
    return onTheLevelPages(world, wanted);
}

engine::Selectable* MenuPilot::scorecardMenuButton(engine::World& world) const {
    for (GameEnd* card : world.findComponents<GameEnd>()) {
        if (!card->buttonGroup || !card->buttonGroup->activeInHierarchy()) continue;
        for (engine::Button* button : card->object().componentsBelow<engine::Button>()) {
            // The button is recognised by the method its click calls, not by its object name.
            const bool toMenu = std::any_of(
                button->onClick.calls.begin(), button->onClick.calls.end(),
                [](const engine::BoundCall& call) { return call.method == "BackToMenu"; });
            if (toMenu && pressable(world, button)) return button;
        }
    }
    return nullptr;
}

engine::Selectable* MenuPilot::onTheLevelPages(engine::World& world, const Level& wanted) const {
    const std::string wantedName = SavedKeys::levelSceneName(wanted.world, wanted.number);
    // A level's button carries its scene name. If it can be pressed already, no page needs
    // turning.
    if (engine::Selectable* button = pressableNamed(world, wantedName)) return button;
    for (LevelPage* page : world.findComponents<LevelPage>()) {
        if (page->LevelName != wanted.world) {
            // Another world's page is up: back out to the world choice.
            engine::Transform* back = page->transform().find("Back");
            if (back == nullptr) continue;
            if (auto* control = back->object().component<engine::Selectable>();
                pressable(world, control))
                return control;
            // A page of another world is never searched for the level, even when its Back button
            // can't be pressed now.
            continue;
        }
        // Level numbers start at 1 and the button list at 0, so level 7 is LevelBtns[6].
        const size_t index = static_cast<size_t>(wanted.number - 1);
        if (index >= page->LevelBtns.size() || !page->LevelBtns[index]) continue;
        const int holding = pageHolding(*page, *page->LevelBtns[index]);
        // Each look turns one page: with the level on page 2 and page 0 showing, it takes two
        // presses of `next`. When the right page is showing but the button can't be pressed yet,
        // nothing is chosen and a later call tries again.
        if (holding > page->currentPage) {
            if (engine::Selectable* arrow = pressableArrow(world, page->next)) return arrow;
        } else if (holding >= 0 && holding < page->currentPage) {
            if (engine::Selectable* arrow = pressableArrow(world, page->pre)) return arrow;
        }
    }
    return nullptr;
}

void MenuPilot::press(engine::World& world, engine::Selectable& control) {
    engine::Input* input = world.services().input;
    const engine::Rect& area = control.object().component<engine::Layout>()->screenRect();
    const engine::Vec2 centre = centreOf(area);
    // The move goes first, so the pointer is over the control when it goes down.
    input->push(engine::InputEvent::pointerMove(centre));
    input->push(engine::InputEvent::pointerDown(centre));
    held = &control;
}

}  // namespace app

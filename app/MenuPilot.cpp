#include "app/MenuPilot.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "menus/LevelPage.h"
#include "ui/GameEnd.h"

namespace app {

namespace {

constexpr std::string_view kWorld = "desert";  // the world a new player starts in
constexpr int kLevelsPerWorld = 24;

// The controls a new player presses, by object name, in the order they look for them.
constexpr std::array<std::string_view, 5> kRoute = {"Play", "Ok", "No", "Select", "Desert"};
constexpr std::array<std::string_view, 4> kDays = {"day1", "day2", "day3", "day4"};

bool pressable(const engine::Selectable* control) {
    if (control == nullptr || !control->acceptsInput()) return false;
    const auto* layout = control->object().component<engine::Layout>();
    return layout != nullptr && layout->screenRect().width > 0.0f &&
           layout->screenRect().height > 0.0f;
}

engine::Selectable* pressableNamed(engine::World& world, std::string_view name) {
    for (engine::Selectable* control : world.findComponents<engine::Selectable>()) {
        if (control->object().name() == name && pressable(control)) return control;
    }
    return nullptr;
}

// A day button is today's when the lock beside it is off.
bool dayIsOpen(const engine::Selectable& day) {
    const engine::Transform* card = day.transform().parent();
    if (card == nullptr) return true;
    for (const engine::Transform* sibling : card->children()) {
        if (sibling->object().name() == "Lock") return !sibling->object().activeSelf();
    }
    return true;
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
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    engine::Selectable* control = choose(world);
    if (control == nullptr) return;
    if (control == scorecardMenuButton(world)) scorecardLeft = true;
    press(world, *control);
}

engine::Selectable* MenuPilot::choose(engine::World& world) const {
    if (engine::Selectable* menu = scorecardMenuButton(world)) return menu;
    for (std::string_view day : kDays) {
        engine::Selectable* control = pressableNamed(world, day);
        if (control != nullptr && dayIsOpen(*control)) return control;
    }
    for (std::string_view name : kRoute) {
        if (engine::Selectable* control = pressableNamed(world, name)) return control;
    }
    return levelToPlay(world);
}

engine::Selectable* MenuPilot::scorecardMenuButton(engine::World& world) const {
    for (GameEnd* card : world.findComponents<GameEnd>()) {
        if (!card->buttonGroup || !card->buttonGroup->activeInHierarchy()) continue;
        for (engine::Button* button : card->object().componentsBelow<engine::Button>()) {
            const bool toMenu = std::any_of(
                button->onClick.calls.begin(), button->onClick.calls.end(),
                [](const engine::BoundCall& call) { return call.method == "BackToMenu"; });
            if (toMenu && pressable(button)) return button;
        }
    }
    return nullptr;
}

engine::Selectable* MenuPilot::levelToPlay(engine::World& world) const {
    int wanted = 0;
    for (int number = 1; number <= kLevelsPerWorld && wanted == 0; ++number) {
        const std::string name = SavedKeys::levelSceneName(kWorld, number);
        if (SavedProgress::readInt(world, SavedKeys::levelKey(name)) == 0) wanted = number;
    }
    if (wanted == 0) return nullptr;
    const std::string wantedName = SavedKeys::levelSceneName(kWorld, wanted);
    if (engine::Selectable* button = pressableNamed(world, wantedName)) return button;
    // Not on this page: turn to the next one, on the desert's page only.
    for (LevelPage* page : world.findComponents<LevelPage>()) {
        if (page->LevelName != kWorld || !page->next) continue;
        auto* arrow = page->next->component<engine::Selectable>();
        if (pressable(arrow)) return arrow;
    }
    return nullptr;
}

void MenuPilot::press(engine::World& world, engine::Selectable& control) {
    engine::Input* input = world.services().input;
    const engine::Rect& area = control.object().component<engine::Layout>()->screenRect();
    const engine::Vec2 centre{area.x + area.width / 2, area.y + area.height / 2};
    input->push(engine::InputEvent::pointerMove(centre));
    input->push(engine::InputEvent::pointerDown(centre));
    held = &control;
}

}  // namespace app

#include "engine/input/Input.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace engine {

namespace {

constexpr const char* kKeyNames[] = {
    "Unknown", "Escape", "Enter", "Space", "Left",      "Right",      "Up",      "Down",
    "A",       "B",      "C",     "D",     "E",         "F",          "G",       "H",
    "I",       "J",      "K",     "L",     "M",         "N",          "O",       "P",
    "Q",       "R",      "S",     "T",     "U",         "V",          "W",       "X",
    "Y",       "Z",      "0",     "1",     "2",         "3",          "4",       "5",
    "6",       "7",      "8",     "9",     "LeftShift", "RightShift", "Tab",     "Backspace",
    "F1",      "F2",     "F3",    "F4",    "F5",        "F6",         "F7",      "F8",
    "F9",      "F10",    "F11",   "F12",   "PadUp",     "PadDown",    "PadLeft", "PadRight"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

bool isHorizontal(std::string_view name) { return name == "Horizontal"; }
bool isVertical(std::string_view name) { return name == "Vertical"; }

// How far the stick must lean for a selection move, fraction of its travel.
constexpr float kStickNavigation = 0.5f;

Direction stickDirection(Vec2 stick) {
    if (std::max(std::fabs(stick.x), std::fabs(stick.y)) < kStickNavigation) return Direction::None;
    if (std::fabs(stick.x) >= std::fabs(stick.y))
        return stick.x > 0.0f ? Direction::Right : Direction::Left;
    return stick.y > 0.0f ? Direction::Up : Direction::Down;
}

}  // namespace

Key keyFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i) {
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    }
    return Key::Unknown;
}

Input::Input(World& target) : world(target) {}

void Input::push(InputEvent event) { queued.push_back(std::move(event)); }

void Input::schedule(double atTime, InputEvent event) {
    Scheduled entry{atTime, std::move(event)};
    // Keep the script sorted by time; equal times keep their order.
    auto at =
        std::upper_bound(script.begin() + static_cast<std::ptrdiff_t>(scriptNext), script.end(),
                         entry.at, [](double t, const Scheduled& s) { return t < s.at; });
    script.insert(at, std::move(entry));
}

bool Input::loadScript(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot open the input script";
        return false;
    }
    nlohmann::json entries;
    try {
        in >> entries;
    } catch (const nlohmann::json::exception& problem) {
        error = file.string() + ": not valid JSON: " + problem.what();
        return false;
    }
    if (!entries.is_array()) {
        error = file.string() + ": an input script is a JSON array of events";
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        const std::string where = file.string() + ": event " + std::to_string(i) + ": ";
        if (!entry.is_object() || !entry.contains("t") || !entry["t"].is_number() ||
            entry["t"].get<double>() < 0.0) {
            error = where + "needs a time \"t\" in seconds";
            return false;
        }
        InputEvent event;
        if (entry.contains("key") && entry["key"].is_string()) {
            event.key = keyFromName(entry["key"].get<std::string>());
            if (event.key == Key::Unknown) {
                error = where + "unknown key '" + entry["key"].get<std::string>() + "'";
                return false;
            }
            event.type =
                entry.value("down", true) ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        } else if (entry.contains("pointer") && entry["pointer"].is_string()) {
            const std::string what = entry["pointer"].get<std::string>();
            if (what == "down") {
                event.type = InputEvent::Type::PointerDown;
            } else if (what == "up") {
                event.type = InputEvent::Type::PointerUp;
            } else if (what == "move") {
                event.type = InputEvent::Type::PointerMove;
            } else {
                error = where + "pointer is \"down\", \"up\" or \"move\"";
                return false;
            }
            event.position = {entry.value("x", 0.0f), entry.value("y", 0.0f)};
        } else if (entry.contains("axis") && entry["axis"].is_string() && entry.contains("value") &&
                   entry["value"].is_number()) {
            event.type = InputEvent::Type::Axis;
            event.axis = entry["axis"].get<std::string>();
            if (!isHorizontal(event.axis) && !isVertical(event.axis)) {
                error = where + "axis is \"Horizontal\" or \"Vertical\"";
                return false;
            }
            event.value = std::clamp(entry["value"].get<float>(), -1.0f, 1.0f);
        } else {
            error = where + "needs \"key\", \"pointer\" or \"axis\"";
            return false;
        }
        schedule(entry["t"].get<double>(), std::move(event));
    }
    return true;
}

void Input::frameStart() {
    pressed.fill(false);
    released.fill(false);
    pointerPressed = pointerReleased = false;

    if (activeFeed != nullptr) {
        takeFedEvents();
    } else {
        takeLiveEvents();
    }
    for (const InputEvent& event : applying) {
        if (activeCapture == nullptr || !activeCapture->capture(event)) apply(event);
    }

    driverHorizontal = driverVertical = 0.0f;
    if (activeDriver != nullptr && activeFeed == nullptr)
        activeDriver->drive(world, driverHorizontal, driverVertical);
    if (activeRecorder != nullptr) recordFrame();
    applying.clear();
    navigationMove = readNavigation();
}

void Input::takeLiveEvents() {
    while (scriptNext < script.size() &&
           script[scriptNext].at <= world.time().unscaledTime + 1e-9) {
        queued.push_back(script[scriptNext].event);
        ++scriptNext;
    }
    applying.swap(queued);
}

void Input::takeFedEvents() {
    // A replay alone drives the run: what the window or the driver queued is dropped.
    queued.clear();
    scriptNext = script.size();
    applying.clear();
    float horizontal = 0.0f, vertical = 0.0f;
    activeFeed->playFrame(applying, horizontal, vertical);
    // The recorded part stands for gamepad, script and driver together; summed with
    // zeros it comes out bit for bit as it was recorded.
    gamepadHorizontal = horizontal;
    gamepadVertical = vertical;
    scriptHorizontal = scriptVertical = 0.0f;
}

void Input::recordFrame() {
    // Axis events live on in the recorded axes, so they are not kept twice.
    recorded.clear();
    for (const InputEvent& event : applying) {
        if (event.type != InputEvent::Type::Axis) recorded.push_back(event);
    }
    activeRecorder->recordFrame(recorded, gamepadHorizontal + scriptHorizontal + driverHorizontal,
                                gamepadVertical + scriptVertical + driverVertical,
                                world.time().unscaledDelta);
}

Direction Input::readNavigation() {
    struct Mapping {
        Key key;
        Direction direction;
    };
    static constexpr Mapping kKeys[] = {
        {Key::Left, Direction::Left},    {Key::Right, Direction::Right},
        {Key::Up, Direction::Up},        {Key::Down, Direction::Down},
        {Key::PadLeft, Direction::Left}, {Key::PadRight, Direction::Right},
        {Key::PadUp, Direction::Up},     {Key::PadDown, Direction::Down},
    };
    // A stick held over keeps its lean: the next move needs it to come back first.
    const Direction stick = stickDirection(gamepadStick);
    const bool stickMoved = stick != stickHeldTowards;
    stickHeldTowards = stick;
    for (const Mapping& mapping : kKeys) {
        navigationByPad = mapping.key >= Key::PadUp;
        if (keyDown(mapping.key)) return mapping.direction;
    }
    navigationByPad = false;
    return stickMoved ? stick : Direction::None;
}

void Input::apply(const InputEvent& event) {
    switch (event.type) {
        case InputEvent::Type::KeyDown:
            latestDevice = InputDevice::Keyboard;
            if (!held[index(event.key)]) pressed[index(event.key)] = true;
            held[index(event.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (held[index(event.key)]) released[index(event.key)] = true;
            held[index(event.key)] = false;
            break;
        case InputEvent::Type::PointerDown:
            latestDevice = InputDevice::Pointer;
            pointer = event.position;
            if (!pointerIsHeld) pointerPressed = true;
            pointerIsHeld = true;
            break;
        case InputEvent::Type::PointerUp:
            pointer = event.position;
            if (pointerIsHeld) pointerReleased = true;
            pointerIsHeld = false;
            break;
        case InputEvent::Type::PointerMove:
            pointer = event.position;
            break;
        case InputEvent::Type::Axis:
            if (isHorizontal(event.axis)) scriptHorizontal = event.value;
            if (isVertical(event.axis)) scriptVertical = event.value;
            break;
    }
}

bool Input::anyKey() const {
    return pointerIsHeld || std::any_of(held.begin(), held.end(), [](bool down) { return down; });
}

float Input::axis(std::string_view name) const {
    const bool vertical = isVertical(name);
    if (!vertical && !isHorizontal(name)) return 0.0f;
    auto pair = [this](Key plus, Key minus) {
        return (key(plus) ? 1.0f : 0.0f) - (key(minus) ? 1.0f : 0.0f);
    };
    float pushed =
        vertical
            ? pair(Key::Up, Key::Down) + gamepadVertical + scriptVertical + driverVertical
            : pair(Key::Right, Key::Left) + gamepadHorizontal + scriptHorizontal + driverHorizontal;
    for (const HeldAxis& hold : heldAxes) {
        if (hold.vertical == vertical) pushed += hold.value;
    }
    // A letter key pressed against a held arrow, pedal or stick does not let it go:
    // S over the throttle is the raycast car's hard brake, not a cancelled throttle.
    const float letters = vertical ? pair(Key::W, Key::S) : pair(Key::D, Key::A);
    const bool against = letters * pushed < 0.0f;
    return std::clamp(against ? pushed : pushed + letters, -1.0f, 1.0f);
}

void Input::holdAxis(int sourceId, std::string_view name, float value) {
    releaseAxis(sourceId);
    if (!isVertical(name) && !isHorizontal(name)) return;
    heldAxes.push_back({sourceId, isVertical(name), std::clamp(value, -1.0f, 1.0f)});
}

void Input::releaseAxis(int sourceId) {
    heldAxes.erase(std::remove_if(heldAxes.begin(), heldAxes.end(),
                                  [sourceId](const HeldAxis& h) { return h.sourceId == sourceId; }),
                   heldAxes.end());
}

void Input::setGamepadAxes(float horizontal, float vertical) {
    gamepadHorizontal = horizontal;
    gamepadVertical = vertical;
    // A resting stick drifts a little: only a real push counts as using the pad.
    if (std::abs(horizontal) > 0.5f || std::abs(vertical) > 0.5f)
        latestDevice = InputDevice::Gamepad;
}

}  // namespace engine

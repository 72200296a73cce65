/*
 * Gathers a frame's input from the live queue and the timed script, or from a feed that takes
 * their place, and turns it into the state the game queries until the next frame. frameStart()
 * clears the one-frame flags, chooses the source, passes events to the capture and then to
 * apply(), asks the driver for its axes, records the frame and works out the selection move. That
 * order matters, because the later steps read what the earlier ones leave in the shared list of
 * applying events, the key flags and the axis parts. loadScript() and schedule() fill the script
 * that takeLiveEvents() releases by the world's unscaled clock. axis() adds up its sources when
 * asked, so a hold or release takes effect within the same frame.
 */
#include "engine/input/Input.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace engine {

namespace {

// Indexed by the numeric value of Key, so the order must follow the enum. The assertion below
// notices a name too many or too few, but not two names that changed places.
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

// The larger lean decides and a tie goes to the horizontal: (0.6, 0.6) is Right, (0.3, -0.7) is
// Down, and (0.3, 0.4) stays under the threshold and is None.
Direction stickDirection(Vec2 stick) {
    if (std::max(std::fabs(stick.x), std::fabs(stick.y)) < kStickNavigation) return Direction::None;
    if (std::fabs(stick.x) >= std::fabs(stick.y))
        return stick.x > 0.0f ? Direction::Right : Direction::Left;
    return stick.y > 0.0f ? Direction::Up : Direction::Down;
}

// A script is hand-written: each field is checked for its type so that the message
// names the field, not the JSON library's internals.
bool readNumber(const nlohmann::json& entry, const char* field, double fallback, double& out,
                std::string& problem) {
    const auto found = entry.find(field);
    // A missing field is no error here; callers that require it test contains() first.
    if (found == entry.end()) {
        out = fallback;
        return true;
    }
    if (!found->is_number() || !std::isfinite(found->get<double>())) {
        problem = std::string("field \"") + field + "\" is not a finite number";
        return false;
    }
    out = found->get<double>();
    return true;
}

bool readBool(const nlohmann::json& entry, const char* field, bool fallback, bool& out,
              std::string& problem) {
    const auto found = entry.find(field);
    if (found == entry.end()) {
        out = fallback;
        return true;
    }
    // Strict about the type: 1 or "true" in quotes is refused.
    if (!found->is_boolean()) {
        problem = std::string("field \"") + field + "\" is not true or false";
        return false;
    }
    out = found->get<bool>();
    return true;
}

// A missing field and one that is not text look alike to the caller. In readScriptEvent() an entry
// with "key": 5 therefore goes on to the pointer and axis tests, and is refused at the end if
// neither fits.
bool readText(const nlohmann::json& entry, const char* field, std::string& out) {
    const auto found = entry.find(field);
    if (found == entry.end() || !found->is_string()) return false;
    out = found->get<std::string>();
    return true;
}

}  // namespace

// The match is exact, case included. The text "Unknown" finds entry 0 and so gives the same answer
// as a name that is not in the table.
Key keyFromName(std::string_view name) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i) {
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    }
    return Key::Unknown;
}

Input::Input(World& target) : world(target) {}

void Input::push(InputEvent event) { queued.push_back(std::move(event)); }

// The search begins at scriptNext, so entries already released stay where they are and the index
// stays valid. An event whose time has passed lands among the unreleased ones and goes out when
// live events are next taken. With 1, 2, 2 waiting, another 2 goes in last.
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
    // Nothing is scheduled until every event reads, so a refused script plays no part.
    std::vector<Scheduled> events;
    events.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string problem;
        std::optional<Scheduled> event = readScriptEvent(entries[i], problem);
        if (!event) {
            error = file.string() + ": event " + std::to_string(i) + ": " + problem;
            return false;
        }
        events.push_back(std::move(*event));
    }
    // Adding in file order lets events with equal times keep the order they were written in; the
    // file itself need not be sorted by time.
    for (Scheduled& event : events) schedule(event.at, std::move(event.event));
    return true;
}

void Input::frameStart() {
    // Presses and releases last one frame, so they are cleared before new events can set them;
    // held keys carry over.
    pressed.fill(false);
    released.fill(false);
    pointerPressed = pointerReleased = false;
    besideFeed.clear();

    if (activeFeed != nullptr) {
        takeFedEvents();
    } else {
        takeLiveEvents();
    }
    // The capture is asked before apply(), so an event it takes changes no key, pointer or axis
    // state. Anything pushed from inside the capture goes to the separate queue and waits for the
    // next frame.
    for (const InputEvent& event : applying) {
        if (activeCapture == nullptr || !activeCapture->capture(event)) apply(event);
    }

    // Zeroed each frame, so a driver that has been removed, or is silenced by a feed, leaves no
    // push behind.
    driverHorizontal = driverVertical = 0.0f;
    if (activeDriver != nullptr && activeFeed == nullptr)
        activeDriver->drive(world, driverHorizontal, driverVertical);
    // Recording comes after the driver so that its axes are included, and before the list is
    // cleared because recordFrame() still reads it.
    if (activeRecorder != nullptr) recordFrame();
    applying.clear();
    navigationMove = readNavigation();
}

void Input::takeLiveEvents() {
    // Due script events join the queue behind the pushed ones. The small tolerance keeps an event
    // from slipping a frame when the summed clock falls a rounding error short of its time.
    while (scriptNext < script.size() &&
           script[scriptNext].at <= world.time().unscaledTime + 1e-9) {
        queued.push_back(script[scriptNext].event);
        ++scriptNext;
    }
    // This relies on frameStart() having emptied the applying list at the end of the last frame;
    // leftovers would be swapped into the queue and applied again.
    applying.swap(queued);
}

void Input::takeFedEvents() {
    // A replay alone drives the run: what the window, the script or the driver
    // queued is dropped, but for the key presses that steer the playback.
    takeLiveEvents();
    for (const InputEvent& event : applying) {
        if (event.type == InputEvent::Type::KeyDown) besideFeed.push_back(event.key);
    }
    // Emptied before the feed gets the list, so that live events are not left among the recorded
    // ones. The axes start at zero for a feed that does not set them.
    applying.clear();
    float horizontal = 0.0f, vertical = 0.0f;
    activeFeed->playFrame(applying, horizontal, vertical);
    // The recorded part stands for gamepad, script and driver together; summed with
    // zeros it comes out bit for bit as it was recorded.
    gamepadHorizontal = horizontal;
    gamepadVertical = vertical;
    scriptHorizontal = scriptVertical = 0.0f;
}

// A KeyUp that arrives later for a forgotten key does nothing, because apply() reports a release
// only for a key that is held.
void Input::forgetHeld() {
    held.fill(false);
    pointerIsHeld = false;
}

void Input::recordFrame() {
    // Axis events live on in the recorded axes, so they are not kept twice.
    recorded.clear();
    for (const InputEvent& event : applying) {
        if (event.type != InputEvent::Type::Axis) recorded.push_back(event);
    }
    // The sum is stored unclamped: 0.5 from the gamepad, 0.25 from the script and 1 from the
    // driver give 1.75. Arrow and letter keys are not in it, since their events are recorded and
    // axis() adds them again on playback.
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
    // Compared with the last frame's direction, so rolling from Right straight to Up counts as a
    // move too. Coming back to the centre also differs, but then the direction returned is None.
    // The new lean is stored even when a key wins below, so the stick's move is dropped that
    // frame, not postponed.
    const bool stickMoved = stick != stickHeldTowards;
    stickHeldTowards = stick;
    for (const Mapping& mapping : kKeys) {
        // Relies on the d-pad keys standing last in Key. It is set before the test so that it fits
        // the mapping returned; the table ends with d-pad keys, hence the reset after the loop.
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
            // A repeated KeyDown for a held key is not a new press. A key that goes down and up
            // within one frame ends up not held, with both its pressed and released flags set.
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
            // The value stays until another event for the same axis; nothing resets it between
            // frames except a feed.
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
    // Opposite keys held together cancel to 0.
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
    // True only for strictly opposite signs. Throttle 1 with S held gives -1 and the result stays
    // 1; with nothing else pushing the product is 0 and S gives -1; W on top of 0.4 makes 1.4,
    // clamped to 1.
    const bool against = letters * pushed < 0.0f;
    return std::clamp(against ? pushed : pushed + letters, -1.0f, 1.0f);
}

void Input::holdAxis(int sourceId, std::string_view name, float value) {
    // Dropping the old hold first keeps one value per source. With an unknown axis name the call
    // therefore amounts to a release.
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
    // Both values stay until the next call or until a feed's frame overwrites them.
    gamepadHorizontal = horizontal;
    gamepadVertical = vertical;
    // A resting stick drifts a little: only a real push counts as using the pad.
    if (std::abs(horizontal) > 0.5f || std::abs(vertical) > 0.5f)
        latestDevice = InputDevice::Gamepad;
}

std::optional<Input::Scheduled> Input::readScriptEvent(const nlohmann::json& entry,
                                                       std::string& problem) {
    if (!entry.is_object()) {
        problem = "an event is a JSON object";
        return std::nullopt;
    }
    double at = -1.0;
    // A missing, non-numeric or negative time gets the one message below, which replaces the text
    // from readNumber().
    if (!entry.contains("t") || !readNumber(entry, "t", -1.0, at, problem) || at < 0.0) {
        problem = "field \"t\" needs a time in seconds, 0 or more";
        return std::nullopt;
    }
    InputEvent event;
    std::string name;
    // The first of "key", "pointer" and "axis" that holds text decides the kind; the others are
    // then ignored.
    if (readText(entry, "key", name)) {
        event.key = keyFromName(name);
        if (event.key == Key::Unknown) {
            problem = "field \"key\": unknown key '" + name + "'";
            return std::nullopt;
        }
        bool down = true;
        if (!readBool(entry, "down", true, down, problem)) return std::nullopt;
        event.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    } else if (readText(entry, "pointer", name)) {
        if (name == "down") {
            event.type = InputEvent::Type::PointerDown;
        } else if (name == "up") {
            event.type = InputEvent::Type::PointerUp;
        } else if (name == "move") {
            event.type = InputEvent::Type::PointerMove;
        } else {
            problem = "field \"pointer\" is \"down\", \"up\" or \"move\"";
            return std::nullopt;
        }
        double x = 0.0;
        double y = 0.0;
        if (!readNumber(entry, "x", 0.0, x, problem) || !readNumber(entry, "y", 0.0, y, problem)) {
            return std::nullopt;
        }
        // Coordinates left out are 0, for "up" as well, and apply() moves the pointer there: an
        // "up" without x and y ends in the top left corner.
        event.position = {static_cast<float>(x), static_cast<float>(y)};
    } else if (readText(entry, "axis", name)) {
        event.type = InputEvent::Type::Axis;
        event.axis = name;
        if (!isHorizontal(event.axis) && !isVertical(event.axis)) {
            problem = "field \"axis\" is \"Horizontal\" or \"Vertical\"";
            return std::nullopt;
        }
        double value = 0.0;
        if (!entry.contains("value") || !readNumber(entry, "value", 0.0, value, problem)) {
            problem = "field \"value\" needs a finite number";
            return std::nullopt;
        }
        // A value out of range is clamped, not refused: 2.5 becomes 1.
        event.value = static_cast<float>(std::clamp(value, -1.0, 1.0));
    } else {
        problem = "needs a text field \"key\", \"pointer\" or \"axis\"";
        return std::nullopt;
    }
    return Scheduled{at, std::move(event)};
}

}  // namespace engine

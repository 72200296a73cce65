#pragma once
// Keys, the primary pointer (mouse button 0 or the first touch) and the virtual
// axes "Horizontal" and "Vertical", as the game reads them each frame. Events
// come from the window, from an input script in headless runs, or from a driver
// (the autopilot); on-screen pedals and tilt buttons hold axis values.

#include <array>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

enum class Key {
    Unknown,
    Escape,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    LeftShift,
    RightShift,
    Tab,
    Backspace,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // The gamepad's d-pad: it moves the interface's selection and nothing else.
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    Count
};

// A way the interface's selection moves; None for no move.
enum class Direction { None, Left, Right, Up, Down };

// What the player last drove or pressed with.
enum class InputDevice { None, Keyboard, Gamepad, Pointer };

// Name of a key as scripts write it ("Escape", "A", "Left"); Unknown when none.
Key keyFromName(std::string_view name);

struct InputEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, Axis };
    Type type = Type::KeyDown;
    Key key = Key::Unknown;
    Vec2 position{0.0f};  // pointer events: screen pixels, origin top left
    std::string axis;     // Axis events: "Horizontal" or "Vertical"
    float value = 0.0f;   // Axis events: -1..1, held until changed

    static InputEvent keyDown(Key k) { return make(Type::KeyDown, k, {}); }
    static InputEvent keyUp(Key k) { return make(Type::KeyUp, k, {}); }
    static InputEvent pointerDown(Vec2 at) { return make(Type::PointerDown, Key::Unknown, at); }
    static InputEvent pointerUp(Vec2 at) { return make(Type::PointerUp, Key::Unknown, at); }
    static InputEvent pointerMove(Vec2 at) { return make(Type::PointerMove, Key::Unknown, at); }

private:
    static InputEvent make(Type type, Key k, Vec2 at) {
        InputEvent event;
        event.type = type;
        event.key = k;
        event.position = at;
        return event;
    }
};

// Something that sets the axes itself each frame (the autopilot).
class InputDriver {
public:
    virtual ~InputDriver() = default;
    // Called at the start of every frame; returns the axis values to apply.
    virtual void drive(World& world, float& horizontal, float& vertical) = 0;
};

// Something drawn over the game that gets the input first (the publisher's ads and
// dialogs): what it takes never reaches the game.
class InputCapture {
public:
    virtual ~InputCapture() = default;
    // Called for every event as it takes effect; true takes it from the game.
    virtual bool capture(const InputEvent& event) = 0;
};

// Keeps a run's input frame by frame as it reaches the game (a replay being made):
// the events in the order they take effect, before any capture sees them, and the
// part of each axis that no event explains (gamepad, script and driver added up),
// with the frame's real length.
class InputRecorder {
public:
    virtual ~InputRecorder() = default;
    virtual void recordFrame(const std::vector<InputEvent>& events, float horizontal,
                             float vertical, float frameTime) = 0;
};

// Supplies a run's input in place of the window, the script and the driver (a replay
// played back): what an InputRecorder was given, frame for frame.
class InputFeed {
public:
    virtual ~InputFeed() = default;
    // Fills this frame's events (no axis events) and the axes' recorded part.
    virtual void playFrame(std::vector<InputEvent>& events, float& horizontal, float& vertical) = 0;
};

class Input : public WorldSystem {
public:
    explicit Input(World& world);

    // Queues an event; it takes effect at the start of the next frame.
    void push(InputEvent event);
    // Events with a time stamp (seconds of real time since the world started),
    // released when their time comes: the headless input script.
    void schedule(double atTime, InputEvent event);
    // Reads a script file: a JSON array of {"t": seconds, then one of
    // "key": name with an optional "down": bool | "pointer": "down"/"up"/"move" with "x", "y" |
    // "axis": name with "value": number}. Returns false with `error` set.
    bool loadScript(const std::filesystem::path& file, std::string& error);
    void setDriver(InputDriver* driver) { activeDriver = driver; }
    // One capture at a time; null for none. It must outlive its place here.
    void setCapture(InputCapture* capture) { activeCapture = capture; }
    InputCapture* capture() const { return activeCapture; }
    // Null for none; each must outlive its place here.
    void setRecorder(InputRecorder* recorder) { activeRecorder = recorder; }
    void setFeed(InputFeed* feed) { activeFeed = feed; }
    // While a feed drives the run: the keys the player (or the script) pressed this
    // frame all the same, which the game never sees; they steer the playback.
    const std::vector<Key>& keysPressedBesideFeed() const { return besideFeed; }
    // Lets go of every held key and the pointer without a release, for live input
    // taking over from a feed that left them held.
    void forgetHeld();

    bool key(Key k) const { return held[index(k)]; }
    bool keyDown(Key k) const { return pressed[index(k)]; }
    bool keyUp(Key k) const { return released[index(k)]; }
    bool anyKey() const;  // any key or the pointer held

    bool pointerHeld() const { return pointerIsHeld; }
    bool pointerDown() const { return pointerPressed; }
    bool pointerUp() const { return pointerReleased; }
    Vec2 pointerPosition() const { return pointer; }
    int touchCount() const { return pointerIsHeld ? 1 : 0; }
    // The device of the player's latest key press, pointer press or push of the
    // gamepad's stick or triggers past half way; None before any.
    InputDevice lastDevice() const { return latestDevice; }

    // -1..1: keyboard, gamepad, script, on-screen buttons and the driver added up,
    // except that the letter keys (W/S, D/A) never push against the other sources: a
    // letter held against a held throttle leaves the throttle as it is.
    float axis(std::string_view name) const;
    // On-screen buttons hold an axis value while pressed, under an id of their own.
    void holdAxis(int sourceId, std::string_view name, float value);
    void releaseAxis(int sourceId);
    // The gamepad's left stick and triggers, already in -1..1.
    void setGamepadAxes(float horizontal, float vertical);
    // The gamepad's left stick alone, past its dead zone, -1..1 each with y up.
    void setGamepadStick(Vec2 stick) { gamepadStick = stick; }

    // Where the player moves the interface's selection this frame: an arrow key,
    // the d-pad, or the left stick pushed past half way (once per push); None.
    Direction navigation() const { return navigationMove; }
    // Whether this frame's move came from the d-pad, which drives nothing.
    bool navigationFromPad() const { return navigationByPad; }

    void frameStart() override;

private:
    struct Scheduled {
        double at;
        InputEvent event;
    };
    struct HeldAxis {
        int sourceId;
        bool vertical;
        float value;
    };
    static size_t index(Key k) { return static_cast<size_t>(k); }
    // One script entry; a refusal says which field is wrong in `problem`.
    static std::optional<Scheduled> readScriptEvent(const nlohmann::json& entry,
                                                    std::string& problem);
    void apply(const InputEvent& event);
    void takeLiveEvents();
    void takeFedEvents();
    void recordFrame();
    Direction readNavigation();

    World& world;
    std::array<bool, static_cast<size_t>(Key::Count)> held{};
    std::array<bool, static_cast<size_t>(Key::Count)> pressed{};
    std::array<bool, static_cast<size_t>(Key::Count)> released{};
    bool pointerIsHeld = false, pointerPressed = false, pointerReleased = false;
    InputDevice latestDevice = InputDevice::None;
    Vec2 pointer{0.0f};
    std::vector<InputEvent> queued;
    std::vector<InputEvent> applying;
    std::vector<Scheduled> script;
    size_t scriptNext = 0;
    std::vector<HeldAxis> heldAxes;
    float scriptHorizontal = 0.0f, scriptVertical = 0.0f;
    float gamepadHorizontal = 0.0f, gamepadVertical = 0.0f;
    Vec2 gamepadStick{0.0f};
    Direction stickHeldTowards = Direction::None;
    Direction navigationMove = Direction::None;
    bool navigationByPad = false;
    float driverHorizontal = 0.0f, driverVertical = 0.0f;
    InputDriver* activeDriver = nullptr;
    InputCapture* activeCapture = nullptr;
    InputRecorder* activeRecorder = nullptr;
    InputFeed* activeFeed = nullptr;
    std::vector<InputEvent> recorded;
    std::vector<Key> besideFeed;
};

}  // namespace engine

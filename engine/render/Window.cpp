#include "engine/render/Window.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>
#include <thread>

#include "engine/render/GamepadAxes.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/KeyCodes.h"

namespace engine {

namespace {

constexpr int kMaxFingers = 10;

bool isDisplaylessDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

std::string sdlFailure(std::string_view what) { return std::string(what) + ": " + SDL_GetError(); }

}  // namespace

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool headless = false;
    bool fullscreen = false;
    bool vsyncActive = false;
    bool screenKeptOn = false;
    bool quit = false;
    int targetFrameRate = 0;
    std::chrono::steady_clock::time_point nextFrame{};
    std::vector<WindowEvent> events;
    SDL_GameController* gamepad = nullptr;  // the first one plugged in, if any
    // SDL finger ids of the fingers currently down; the slot is the game's index.
    std::array<SDL_FingerID, kMaxFingers> fingers{};
    std::array<bool, kMaxFingers> fingerDown{};

    void drawableSize(int& width, int& height) const {
        SDL_GL_GetDrawableSize(window, &width, &height);
    }

    // Mouse coordinates are in window units; the game works in drawable pixels.
    void toDrawable(float& x, float& y) const {
        int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        drawableSize(pixelWidth, pixelHeight);
        if (windowWidth > 0 && windowHeight > 0) {
            x *= static_cast<float>(pixelWidth) / static_cast<float>(windowWidth);
            y *= static_cast<float>(pixelHeight) / static_cast<float>(windowHeight);
        }
    }

    int fingerSlot(SDL_FingerID id, bool claim) {
        for (int slot = 0; slot < kMaxFingers; ++slot) {
            if (fingerDown[slot] && fingers[slot] == id) return slot;
        }
        if (!claim) return -1;
        for (int slot = 0; slot < kMaxFingers; ++slot) {
            if (!fingerDown[slot]) {
                fingerDown[slot] = true;
                fingers[slot] = id;
                return slot;
            }
        }
        return -1;
    }

    void translate(const SDL_Event& e);
};

Window::Window(const WindowSettings& settings) : state(std::make_unique<State>()) {
    state->headless = settings.headless;
    state->targetFrameRate = settings.targetFrameRate;
    state->events.reserve(64);
    if (settings.headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw WindowError(sdlFailure("cannot start the video system") +
                          (settings.headless ? "" : " (no display? run with --headless)"));
    }
    // A missing gamepad system only means no gamepad.
    if (!settings.headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        spdlog::warn("no gamepad support: {}", SDL_GetError());
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!settings.headless && isDisplaylessDriver(driver ? driver : "")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(std::string("no display to open a window on (video driver '") +
                          (driver ? driver : "?") + "'); run with --headless");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A depth buffer lets the renderer draw the frame straight into the window when
    // nothing reads the image back, which saves a full-screen copy a frame; the
    // stencil is never used.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.headless) flags |= SDL_WINDOW_HIDDEN;
    state->window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!state->window) {
        std::string reason = sdlFailure("cannot create the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(reason + (settings.headless ? "" : "; run with --headless"));
    }
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) {
        std::string reason = sdlFailure("cannot create an OpenGL 3.3 core context");
        SDL_DestroyWindow(state->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(reason + (settings.headless ? "" : "; run with --headless"));
    }
    loadGlFunctions(SDL_GL_GetProcAddress);
    setVsync(settings.vsync);
    if (settings.fullscreen) setFullscreen(true);
    // SDL turns the screen saver off by itself; the desktop's own setting stands until
    // the game asks for the screen to stay on.
    SDL_EnableScreenSaver();
    state->nextFrame = std::chrono::steady_clock::now();
}

Window::~Window() {
    if (state->gamepad != nullptr) SDL_GameControllerClose(state->gamepad);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_GL_DeleteContext(state->context);
    SDL_DestroyWindow(state->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::width() const {
    int w = 0, h = 0;
    state->drawableSize(w, h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    state->drawableSize(w, h);
    return h;
}

bool Window::headless() const { return state->headless; }
bool Window::fullscreen() const { return state->fullscreen; }

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(state->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        state->fullscreen = on;
    }
}

void Window::setSize(int width, int height) {
    if (width > 0 && height > 0) SDL_SetWindowSize(state->window, width, height);
}

void Window::position(int& x, int& y) const { SDL_GetWindowPosition(state->window, &x, &y); }

void Window::setPosition(int x, int y) { SDL_SetWindowPosition(state->window, x, y); }

bool Window::onSomeDisplay(int x, int y) const {
    const SDL_Point point{x, y};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_PointInRect(&point, &bounds))
            return true;
    }
    return false;
}

bool Window::copyToClipboard(const std::string& text) {
    // The offscreen driver keeps the text to itself, which is no clipboard at all.
    if (state->headless) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void Window::setVsync(bool on) {
    // Adaptive vsync first (a late frame tears instead of waiting a whole interval).
    state->vsyncActive = on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!on) SDL_GL_SetSwapInterval(0);
}

void Window::setTargetFrameRate(int framesPerSecond) {
    state->targetFrameRate = framesPerSecond > 0 ? framesPerSecond : 0;
}

int Window::targetFrameRate() const { return state->targetFrameRate; }

const std::vector<WindowEvent>& Window::pumpEvents() {
    state->events.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) state->translate(e);
    if (state->gamepad != nullptr) {
        auto axis = [this](SDL_GameControllerAxis which) {
            return static_cast<float>(SDL_GameControllerGetAxis(state->gamepad, which)) / 32767.0f;
        };
        const Vec2 axes = gamepadAxes(
            axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY),
            axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        WindowEvent pad;
        pad.type = WindowEventType::Gamepad;
        pad.horizontal = axes.x;
        pad.vertical = axes.y;
        const Vec2 stick =
            gamepadStick(axis(SDL_CONTROLLER_AXIS_LEFTX), axis(SDL_CONTROLLER_AXIS_LEFTY));
        pad.stickX = stick.x;
        pad.stickY = stick.y;
        state->events.push_back(pad);
    }
    return state->events;
}

bool Window::quitRequested() const { return state->quit; }

bool Window::playerActed() const {
    return std::any_of(state->events.begin(), state->events.end(), [](const WindowEvent& event) {
        if (event.type != WindowEventType::Gamepad) return true;
        return event.horizontal != 0.0f || event.vertical != 0.0f || event.stickX != 0.0f ||
               event.stickY != 0.0f;
    });
}

void Window::present() {
    SDL_GL_SwapWindow(state->window);
    if (state->headless || state->targetFrameRate <= 0 || state->vsyncActive) return;
    using namespace std::chrono;
    const auto interval =
        duration_cast<steady_clock::duration>(duration<double>(1.0 / state->targetFrameRate));
    state->nextFrame += interval;
    const auto now = steady_clock::now();
    // After a long stall start pacing afresh instead of racing to catch up.
    if (state->nextFrame < now - interval) state->nextFrame = now;
    std::this_thread::sleep_until(state->nextFrame);
}

void Window::waitForEvent(double seconds) {
    if (state->headless || seconds <= 0.0) return;
    SDL_WaitEventTimeout(nullptr, int(seconds * 1000.0 + 0.5));
}

void Window::keepScreenOn(bool on) {
    if (on == state->screenKeptOn) return;
    state->screenKeptOn = on;
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

std::string Window::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

void Window::State::translate(const SDL_Event& e) {
    WindowEvent out;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (gamepad == nullptr && SDL_IsGameController(e.cdevice.which)) {
                gamepad = SDL_GameControllerOpen(e.cdevice.which);
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (gamepad != nullptr &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad)) == e.cdevice.which) {
                SDL_GameControllerClose(gamepad);
                gamepad = nullptr;
                WindowEvent released;
                released.type = WindowEventType::Gamepad;
                events.push_back(released);
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // A presses the selected button, the d-pad moves the selection; B, Start and
            // the pad's own Back are Back.
            // X is the hard brake, which the raycast car reads as S over the throttle or
            // W over the reverse: it presses both. The right shoulder fires the nitrous.
            struct PadKeys {
                SDL_GameControllerButton button;
                Key first;
                Key second;
            };
            static constexpr PadKeys kPadKeys[] = {
                {SDL_CONTROLLER_BUTTON_A, Key::Enter, Key::Unknown},
                {SDL_CONTROLLER_BUTTON_B, Key::Escape, Key::Unknown},
                {SDL_CONTROLLER_BUTTON_START, Key::Escape, Key::Unknown},
                {SDL_CONTROLLER_BUTTON_BACK, Key::Escape, Key::Unknown},
                {SDL_CONTROLLER_BUTTON_X, Key::S, Key::W},
                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Space, Key::Unknown},
                {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::PadUp, Key::Unknown},
                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::PadDown, Key::Unknown},
                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::PadLeft, Key::Unknown},
                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::PadRight, Key::Unknown},
            };
            out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::KeyDown
                                                          : WindowEventType::KeyUp;
            for (const PadKeys& pad : kPadKeys) {
                if (pad.button != e.cbutton.button) continue;
                for (Key key : {pad.first, pad.second}) {
                    if (key == Key::Unknown) continue;
                    out.key = key;
                    events.push_back(out);
                }
            }
            return;
        }
        case SDL_QUIT:
            quit = true;
            out.type = WindowEventType::Quit;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            out.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            out.key = keyFromSdl(e.key.keysym.sym);
            out.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (out.key == Key::Unknown) return;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive on their own as finger events; drop SDL's mouse copies.
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::PointerDown
                                                     : WindowEventType::PointerUp;
            out.pointer = e.button.button == SDL_BUTTON_LEFT    ? 0
                          : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                : 2;
            out.x = static_cast<float>(e.button.x);
            out.y = static_cast<float>(e.button.y);
            toDrawable(out.x, out.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            out.type = WindowEventType::PointerMove;
            out.x = static_cast<float>(e.motion.x);
            out.y = static_cast<float>(e.motion.y);
            toDrawable(out.x, out.y);
            break;
        case SDL_MOUSEWHEEL:
            out.type = WindowEventType::Wheel;
            out.wheelY = e.wheel.preciseY;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return;
            out.type = e.type == SDL_FINGERDOWN ? WindowEventType::PointerDown
                       : e.type == SDL_FINGERUP ? WindowEventType::PointerUp
                                                : WindowEventType::PointerMove;
            out.source = PointerSource::Touch;
            out.pointer = slot;
            int w = 0, h = 0;
            drawableSize(w, h);
            out.x = e.tfinger.x * static_cast<float>(w);
            out.y = e.tfinger.y * static_cast<float>(h);
            if (e.type == SDL_FINGERUP) fingerDown[slot] = false;
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out.type = WindowEventType::Resized;
                drawableSize(out.width, out.height);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.type = WindowEventType::FocusLost;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.type = WindowEventType::FocusGained;
            } else {
                return;
            }
            break;
        default:
            return;
    }
    events.push_back(out);
}

}  // namespace engine

/*
 * Opens windows without a screen, pushes hand-made SDL events into the event queue and checks what
 * the engine makes of them. One test reads the translated events straight from the window; another
 * sends them through the renderer's pixel scale to the input module, which is read once the world
 * has run a frame. Both empty the queue first, so that events from opening the window are not
 * taken for input.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/WindowInput.h"

namespace engine {
namespace {

// Width and height differ, so swapped axes show in the tests that scale a position.
WindowSettings headless() {
    WindowSettings settings;
    settings.width = 64;
    settings.height = 48;
    settings.headless = true;
    return settings;
}

TEST(Window, HeadlessWindowHasTheRequestedDrawableSize) {
    Window window(headless());
    EXPECT_EQ(window.width(), 64);
    EXPECT_EQ(window.height(), 48);
    EXPECT_EQ(window.videoDriver(), "offscreen");
}

TEST(Window, NoDisplayGivesAClearErrorSuggestingHeadless) {
    // A driver without a display, as on a server with no X.
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowSettings settings;
    try {
        Window window(settings);
        FAIL() << "a window opened without a display";
    } catch (const WindowError& error) {
        EXPECT_NE(std::string(error.what()).find("--headless"), std::string::npos) << error.what();
    }
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

TEST(Window, SystemEventsArriveAsTheGamesEvents) {
    Window window(headless());
    window.pumpEvents();

    // SDL_PushEvent copies the event into the queue, so the local one may go out of scope.
    const auto key = [](Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDLK_g);
    key(SDL_KEYDOWN, SDLK_g, 1);  // auto-repeat: dropped
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_F13);  // not a game key: dropped
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 10;
    button.button.y = 20;
    SDL_PushEvent(&button);
    // SDL gives finger positions as fractions of the window, not pixels: 0.5 of 64 becomes 32 and
    // 0.25 of 48 becomes 12. Finger 77 must come out as pointer 0.
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 77;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    SDL_PushEvent(&touch);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    // Seven events were pushed; the auto-repeat and F13 are dropped and the other five keep their
    // order.
    const auto& events = window.pumpEvents();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, WindowEventType::KeyDown);
    EXPECT_EQ(events[0].key, Key::G);
    EXPECT_EQ(events[1].type, WindowEventType::KeyUp);
    EXPECT_EQ(events[1].key, Key::Escape);
    EXPECT_EQ(events[2].type, WindowEventType::PointerDown);
    EXPECT_EQ(events[2].source, PointerSource::Mouse);
    EXPECT_EQ(events[2].pointer, 0);
    EXPECT_FLOAT_EQ(events[2].x, 10.0f);
    EXPECT_FLOAT_EQ(events[2].y, 20.0f);
    EXPECT_EQ(events[3].source, PointerSource::Touch);
    EXPECT_EQ(events[3].pointer, 0);
    EXPECT_FLOAT_EQ(events[3].x, 32.0f);
    EXPECT_FLOAT_EQ(events[3].y, 12.0f);
    EXPECT_EQ(events[4].type, WindowEventType::Quit);
    EXPECT_TRUE(window.quitRequested());
}

TEST(Window, EventsReachTheInputModuleInScreenPixels) {
    Window window(headless());
    Renderer renderer(window);
    // The game renders at half the window's size: pointer positions halve too.
    renderer.setScreenResolution(32, 24);
    TypeRegistry types;
    World world(types);
    Input input(world);
    world.addSystem(input);
    window.pumpEvents();

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.x = 40;
    button.button.y = 20;
    SDL_PushEvent(&button);
    // At x = 2 this click would put the pointer at 1 if it counted, so the 20 expected below shows
    // it was ignored.
    SDL_Event right = button;
    right.button.button = SDL_BUTTON_RIGHT;  // not the primary pointer
    right.button.x = 2;
    SDL_PushEvent(&right);

    EXPECT_TRUE(forwardWindowEvents(window, renderer, input));
    world.runFrame(1.0f / 30.0f);
    EXPECT_TRUE(input.keyDown(Key::Escape));
    EXPECT_TRUE(input.pointerDown());
    // 40 * 32 / 64 = 20 across, and 20 * 24 / 48 = 10 down.
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 10.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(forwardWindowEvents(window, renderer, input));
    // Declared after the world, the input module is destroyed before it, so it is taken out first.
    world.removeSystem(input);
}

}  // namespace
}  // namespace engine

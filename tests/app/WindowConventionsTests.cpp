// The window as a desktop program's, on SDL's offscreen driver: it opens as the
// player left it unless the command line says otherwise, keeps a new size and lays
// the level out again for it, F11 and Alt+Enter switch full screen as the settings
// do, and losing the focus during a run pauses it as the pause button does.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "app/DesktopServices.h"
#include "app/Options.h"
#include "app/Registration.h"
#include "app/WindowConventions.h"
#include "core/PlayerSettings.h"
#include "core/SavedKeys.h"
#include "engine/anim/Animation.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SimulatedHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Interface.h"
#include "support/HeadlessWorld.h"
#include "support/TemporaryFolder.h"
#include "ui/Zor_InGameUiController.h"

namespace {

using testing_support::TemporaryFolder;

// What a window run's program puts together, on an offscreen window, with the
// store in a temporary folder. The conventions are a window run's (not headless).
struct WindowRun {
    // Builds everything but the window and its renderer, so that a test can still write to the
    // store before open() reads it. With keepStoreIn the settings file lies in the caller's folder
    // and outlives this object; without it, it goes away with the run's own folder. The world's
    // services get plain pointers, while the members below own the objects.
    explicit WindowRun(app::Options given = {}, const TemporaryFolder* keepStoreIn = nullptr)
        : options(std::move(given)) {
        app::registerAllTypes(registry);
        store = engine::SettingsStore::open((keepStoreIn ? *keepStoreIn : folder) / "settings.db");
        world.services().store = store.get();
        world.services().platform = &platform;
        input = std::make_unique<engine::Input>(world);
        world.services().input = input.get();
        world.addSystem(*input);
        ui = std::make_unique<engine::Interface>(world);
        ui->connect();
        animation = std::make_unique<engine::Animation>(world, assets());
        world.services().animation = animation.get();
        world.addSystem(*animation);
        physics = std::make_unique<engine::PhysicsWorld>(world);
        host = std::make_unique<engine::SimulatedHost>(world, engine::SimulatedHost::Options{});
        world.services().bridge = host.get();
        world.addSystem(*host);
        scenes = std::make_unique<engine::SceneManager>(world, assets());
        world.services().scenes = scenes.get();
        world.addSystem(*scenes);
    }

    static std::string assets() { return std::string(SIDESTUNT_SOURCE_DIR) + "/assets"; }

    // Opens the window as the program does, before the first frame.
    void open() {
        // The conventions come first, as they decide the placement that the window is created
        // with. Whatever a test wants remembered must be in the store by now.
        conventions = std::make_unique<app::WindowConventions>(world, options);
        engine::WindowSettings settings;
        settings.width = conventions->placement().width;
        settings.height = conventions->placement().height;
        // This concerns the window alone. The options' own headless flag stays as the test gave
        // it, so the conventions still behave as in a run with a window.
        settings.headless = true;
        settings.vsync = false;
        window = std::make_unique<engine::Window>(settings);
        conventions->attach(*window);
        renderer = std::make_unique<engine::Renderer>(*window);
        renderer->connect(world, /*presentFrames=*/false);
        world.services().renderer = renderer.get();
        app::connectDisplay(platform, *host, *window, *renderer);
    }

    // The scene's objects go first, while the services they may use are still there. Then the
    // screen and display are cut off from the window and renderer, which are destroyed right after
    // this body. The renderer is null if open() was never called.
    ~WindowRun() {
        world.destroyAllObjects();
        platform.screen.connect({});
        app::disconnectDisplay(platform);
        ui->disconnect();
        if (renderer) renderer->disconnect();
    }

    // Frames as the program's loop runs them: the window's events first.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A false return fails the test, but the ASSERT leaves only this function: the caller
            // carries on with fewer frames than it asked for.
            ASSERT_TRUE(conventions->pumpEvents(*renderer, *input));
            world.runFrame(testing_support::kFrame);
        }
    }

    // Stamps the event with the id of the window whose GL context is current, so open() must have
    // run. Key events pass through here too: SDL keeps windowID at the same place in its window
    // and keyboard events.
    void push(SDL_Event event) {
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&event);
    }
    void pushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        push(event);
    }
    // Queues the press and the release together, so a single frame's event pump takes in both.
    void pushKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.keysym.mod = modifiers;
            push(event);
        }
    }

    // Frames until the fly-over and the count-down are over and the HUD is up.
    bool untilTheRunIsOn() {
        // The HUD is looked for before each frame, so no frame is spent if it is already up. The
        // limit of 900 frames turns a level that never starts into a false instead of an endless
        // loop.
        for (int frame = 0; frame < 900; ++frame) {
            const engine::SceneObject* hud = find("HudMenu");
            if (hud != nullptr && hud->activeInHierarchy()) return true;
            frames(1);
        }
        return false;
    }

    // The path is relative to an object named InGameUI. If one such object lacks it, the search
    // goes on to the next; null means that none has it.
    engine::SceneObject* find(const std::string& path) {
        for (engine::SceneObject* object : world.objects()) {
            if (object->name() != "InGameUI") continue;
            if (engine::Transform* found = object->transform().find(path)) return &found->object();
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, and the declarations rely on it: the renderer goes
    // before its window, the systems before the world they were built on, and the store before the
    // folder that holds its file.
    app::Options options;
    TemporaryFolder folder;
    engine::TypeRegistry registry;
    engine::World world{registry};
    engine::Platform platform;
    std::unique_ptr<engine::SettingsStore> store;
    std::unique_ptr<engine::Input> input;
    std::unique_ptr<engine::Interface> ui;
    std::unique_ptr<engine::Animation> animation;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::SimulatedHost> host;
    std::unique_ptr<engine::SceneManager> scenes;
    std::unique_ptr<app::WindowConventions> conventions;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
};

// Each row gives what the store remembers, what the command line says and the placement expected
// from both. Width and height are settled separately: with 1000 x 600 remembered and only a width
// of 800 given, the window is 800 x 600.
TEST(WindowPlacement, TheCommandLineWinsOverTheRememberedWindow) {
    struct Case {
        const char* what;
        bool remembered;  // a window was closed before, at 1000 x 600, (40, 50), full screen
        bool damaged;     // ... and the store was damaged since
        bool headless;
        std::optional<int> width, height;  // given on the command line
        bool fullscreenGiven;
        int expectWidth, expectHeight;
        bool expectPosition, expectFullscreen;
    };
    const Case cases[] = {
        {"first start", false, false, false, {}, {}, false, 1280, 720, false, false},
        {"as left", true, false, false, {}, {}, false, 1000, 600, true, true},
        {"a width given", true, false, false, 800, {}, false, 800, 600, true, true},
        {"all given", true, false, false, 800, 480, true, 800, 480, true, true},
        {"a damaged store", true, true, false, {}, {}, false, 1280, 720, true, true},
        {"headless", true, false, true, {}, {}, false, 1280, 720, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder folder;
        auto store = engine::SettingsStore::open(folder / "settings.db");
        if (c.remembered) {
            store->setInt(SavedKeys::WindowWidth, 1000);
            store->setInt(SavedKeys::WindowHeight, 600);
            store->setInt(SavedKeys::WindowX, 40);
            store->setInt(SavedKeys::WindowY, 50);
            store->setInt(SavedKeys::FullScreen, 1);
        }
        if (c.damaged) {
            // Text where a number belongs and a height too small to use. Both fall back to the
            // 1280 x 720 default, while the position and full screen, left intact, still count.
            store->setString(SavedKeys::WindowWidth, "wide");
            store->setInt(SavedKeys::WindowHeight, 5);
        }
        app::Options options;
        options.headless = c.headless;
        // The comma keeps both assignments under the one if, so a size is marked as given only
        // when the case has one.
        if (c.width) options.width = *c.width, options.widthGiven = true;
        if (c.height) options.height = *c.height, options.heightGiven = true;
        // When the case gives nothing, both stay false and the stored choice decides.
        options.fullscreen = options.fullscreenGiven = c.fullscreenGiven;

        // A headless run gets no store at all, which is why its row expects the defaults although
        // a window was remembered.
        const app::WindowPlacement placement =
            app::startPlacement(options, c.headless ? nullptr : store.get());
        EXPECT_EQ(placement.width, c.expectWidth);
        EXPECT_EQ(placement.height, c.expectHeight);
        EXPECT_EQ(placement.position.has_value(), c.expectPosition);
        if (placement.position) {
            EXPECT_EQ(placement.position->x, 40);
            EXPECT_EQ(placement.position->y, 50);
        }
        EXPECT_EQ(placement.fullscreen, c.expectFullscreen);
    }
}

TEST(WindowConventions, TheWindowOpensAsLeftAndKeepsTheSizeThePlayerGaveIt) {
    TemporaryFolder data;
    {
        // The inner blocks make sure that only one store has the file open at a time: this one
        // closes before the run opens it, and the run is gone before the results are read back.
        auto store = engine::SettingsStore::open(data / "settings.db");
        store->setInt(SavedKeys::WindowWidth, 900);
        store->setInt(SavedKeys::WindowHeight, 500);
    }
    {
        WindowRun run({}, &data);
        run.open();
        EXPECT_EQ(run.window->width(), 900);
        EXPECT_EQ(run.window->height(), 500);
        run.window->setSize(700, 400);
        // The new size reaches the display through the event pump, so frames have to run before it
        // can be checked.
        run.frames(2);
        EXPECT_EQ(run.platform.display.windowWidth(), 700);
        // The destructor of WindowRun does not do this, so without the call nothing would be
        // written.
        run.conventions->keepPlacement();
    }
    auto store = engine::SettingsStore::open(data / "settings.db");
    EXPECT_EQ(store->getInt(SavedKeys::WindowWidth), 700);
    EXPECT_EQ(store->getInt(SavedKeys::WindowHeight), 400);
    EXPECT_TRUE(store->hasKey(SavedKeys::WindowX));
    EXPECT_TRUE(store->hasKey(SavedKeys::WindowY));
}

TEST(WindowConventions, ASizeFromTheCommandLineIsNotRememberedUnlessThePlayerResizes) {
    for (const bool resized : {false, true}) {
        SCOPED_TRACE(resized ? "resized" : "as opened");
        app::Options options;
        options.width = 640;
        options.height = 360;
        options.widthGiven = options.heightGiven = true;
        WindowRun run(options);
        // Differs from the size on the command line, so the end shows which one was kept: 900 x
        // 500 must survive a window that merely opened at 640 x 360, and give way to 700 x 400
        // once it is resized.
        run.store->setInt(SavedKeys::WindowWidth, 900);
        run.store->setInt(SavedKeys::WindowHeight, 500);
        run.open();
        EXPECT_EQ(run.window->width(), 640);
        if (resized) run.window->setSize(700, 400);
        run.frames(1);
        run.conventions->keepPlacement();
        EXPECT_EQ(run.store->getInt(SavedKeys::WindowWidth), resized ? 700 : 900);
        EXPECT_EQ(run.store->getInt(SavedKeys::WindowHeight), resized ? 400 : 500);
    }
}

// The render resolution the display settings chose keeps its share of the window's
// pixels and takes the window's shape; the HUD is laid out on the new screen.
TEST(WindowConventions, AResizedWindowLaysTheLevelOutAgainWithoutStretching) {
    WindowRun run;
    run.open();
    ASSERT_TRUE(run.scenes->loadNow("desert01"));
    ASSERT_TRUE(run.untilTheRunIsOn());
    // 825 x 464 is about 41.5 % of the 921600 pixels of 1280 x 720. In an 800 x 480 window the
    // same share in the window's shape gives roughly 516 x 309, and in a 720 x 1280 one about 464
    // x 825.
    run.platform.display.setResolution(825, 464);  // a 1280 x 720 window's low end
    struct Size {
        int width, height;
    };
    // A smaller window, an upright one and then the first size again, all in the same run, so each
    // layout has to replace the one before it.
    for (const Size size : {Size{800, 480}, Size{720, 1280}, Size{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        run.window->setSize(size.width, size.height);
        run.frames(2);
        const float screenW = float(run.renderer->screenWidth());
        const float screenH = float(run.renderer->screenHeight());
        EXPECT_NEAR(screenW / screenH, float(size.width) / float(size.height), 0.01f)
            << "the frame keeps the window's shape";
        EXPECT_NEAR(screenW * screenH / float(size.width * size.height), 825.0f * 464 / 921600,
                    0.01f)
            << "and its share of the window's pixels";

        const engine::SceneObject* pause = run.find("HudMenu/PauseButton");
        ASSERT_NE(pause, nullptr);
        // Without this flag the test would pass if the pause button were missing from the laid-out
        // elements, as none of the checks in the loop would run.
        bool laidOut = false;
        for (const engine::LaidOutElement& element : run.ui->elements()) {
            if (element.object.get() != pause) continue;
            laidOut = true;
            // Its corner of the screen, whole, at the same size as on any screen of this
            // shorter side.
            EXPECT_GT(element.rect.x, screenW * 0.5f);
            EXPECT_LE(element.rect.x + element.rect.width, screenW);
            EXPECT_GE(element.rect.y, 0.0f);
            EXPECT_LT(element.rect.y + element.rect.height, screenH * 0.5f);
            // The button is 84 wide where the shorter side is 720 and scales with that side: at a
            // screen height of about 309 it comes to some 36 pixels.
            EXPECT_NEAR(element.rect.width, 84.0f * std::min(screenW, screenH) / 720.0f, 1.0f);
        }
        EXPECT_TRUE(laidOut);
    }
}

TEST(WindowConventions, F11AndAltEnterSwitchFullScreenAsTheSettingsDo) {
    struct Case {
        const char* what;
        SDL_Keycode key;
        Uint16 modifiers;
        bool switches;
    };
    const Case cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, true},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, true},
        {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, true},
        {"Enter alone", SDLK_RETURN, KMOD_NONE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowRun run;
        run.open();
        run.frames(1);
        // The first press must switch full screen on and the second off again. Enter alone has
        // nothing to undo, so its case stops after one press.
        for (const bool expectOn : {true, false}) {
            run.pushKey(c.key, c.modifiers);
            run.frames(1);
            const bool on = c.switches && expectOn;
            // No choice made yet counts as off, which is what Enter alone should leave behind.
            EXPECT_EQ(run.platform.screen.fullscreenWanted().value_or(false), on);
            EXPECT_EQ(PlayerSettings::read(run.store.get()).fullScreen.value_or(false), on)
                << "the settings panel shows what the keys set";
            // Only Enter alone may reach the game as a key press; F11 never counts as Enter, and
            // with Alt held the window takes the key for itself.
            EXPECT_EQ(run.input->keyDown(engine::Key::Enter), !c.switches && c.key == SDLK_RETURN)
                << "the window's keys are not the game's";
            if (!c.switches) break;
        }
    }
}

TEST(WindowConventions, FullScreenFromTheCommandLineHoldsUntilThePlayerSwitches) {
    app::Options options;
    options.fullscreen = options.fullscreenGiven = true;
    WindowRun run(options);
    // The store says windowed and the command line says full screen, so the checks below can tell
    // which of the two won.
    run.store->setInt(SavedKeys::FullScreen, 0);
    // The first scene may apply the stored choice before the window opens.
    run.platform.screen.setFullscreen(false);
    run.open();
    ASSERT_TRUE(run.window->fullscreen());
    // Every scene applies the stored choice.
    run.platform.screen.setFullscreen(false);
    EXPECT_TRUE(run.window->fullscreen()) << "the command line wins for the run";
    run.pushKey(SDLK_F11);
    run.frames(1);
    EXPECT_FALSE(run.window->fullscreen());
    // The default of -1 keeps a missing key from being taken for a stored 0.
    EXPECT_EQ(run.store->getInt(SavedKeys::FullScreen, -1), 0);
}

// Losing the focus presses the pause button when it is there to press: not after a
// crash, not after the level's end, not on a menu; coming back leaves the game paused.
TEST(WindowConventions, LosingTheFocusDuringARunPausesItAsThePauseButtonDoes) {
    struct Case {
        const char* what;
        const char* scene;
        bool hudHidden;  // a crash or the level end put the HUD away
        bool pauses;
    };
    const Case cases[] = {
        {"in a run", "desert01", false, true},
        {"after a crash", "desert01", true, false},
        {"on the menu", "menu", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowRun run;
        run.open();
        ASSERT_TRUE(run.scenes->loadNow(c.scene));
        // The menu has no run to wait for.
        if (std::string(c.scene) != "menu") {
            ASSERT_TRUE(run.untilTheRunIsOn());
        }
        run.frames(2);
        // Null on the menu, which has no such controller. HideHud is called only in a level's
        // case, and the checks of the panels are skipped when this is null.
        Zor_InGameUiController* hud = Zor_InGameUiController::Static(run.world);
        if (c.hudHidden) hud->HideHud();

        run.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        run.frames(1);
        run.pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        // These frames after the focus returns give the game time to resume by itself, which it
        // must not do.
        run.frames(5);

        EXPECT_EQ(run.world.time().timeScale == 0.0f, c.pauses);
        if (hud == nullptr) continue;
        EXPECT_EQ(hud->ResumeMenu.get()->activeSelf(), c.pauses) << "the pause panel";
        // False in both level cases, for different reasons: in a run the pause puts the HUD away,
        // and after a crash it was hidden already and the returning focus must not bring it back.
        EXPECT_EQ(hud->HudMenu.get()->activeSelf(), !c.hudHidden && !c.pauses);
    }
}

}  // namespace

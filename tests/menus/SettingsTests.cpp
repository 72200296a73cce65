// The settings panel: what it stores, and how a scene's start puts the stored
// settings into effect on the sound, the window and the HUD's controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PlayerSettings.h"
#include "core/SavedKeys.h"
#include "core/ZorEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WorldAudio.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/AxisButton.h"
#include "menus/SettingsApplier.h"
#include "menus/SettingsPanel.h"
#include "support/HeadlessWorld.h"
#include "support/TemporaryFolder.h"
#include "vehicle/SoundController.h"

namespace {

// A scene with the sound player (a music loop at 0.8 and a railway loop at 0.6),
// a pedal and the two legends, on a store in `folder`, with silent sound.
class SettingsScene : public testing_support::HeadlessWorld {
public:
    // No objects are made here, only the systems and services they need. A test can therefore
    // write settings to the store after this and before start(), as if an earlier session had left
    // them.
    explicit SettingsScene(const std::filesystem::path& folder)
        : audio(silent()), worldAudio(world, audio), input(world) {
        world.addSystem(input);
        world.services().input = &input;
        store = engine::SettingsStore::open(folder / "settings.db");
        world.services().store = store.get();
        world.services().platform = &platform;
    }

    // Static because it is called to initialise `audio`, before the members declared after it
    // exist.
    static engine::AudioSettings silent() {
        engine::AudioSettings settings;
        settings.mode = engine::AudioMode::Silent;
        return settings;
    }

    // The scene starts: its objects are made and its first frame runs.
    void start() {
        engine::SceneObject* player = world.createObject("SoundController");
        music = loop(*player, "BG_MUSIC", 0.8f);
        railway = loop(*player, "Railway", 0.6f);
        sounds = player->addComponent<SoundController>();
        // The music loop goes first and the railway loop second. The tests expect the music
        // setting to scale only the first of them.
        sounds->loopSounds = {music, railway};
        player->addComponent<SettingsApplier>();
        pedal = world.createObject("Gas");
        pedal->addComponent<engine::AxisButton>();
        keyboardLegend = world.createObject(SettingsApplier::kKeyboardLegend);
        // Both legends start hidden and the pedal starts shown, so on a fresh store the checks
        // pass only if the applier really switched the pedal off and the keyboard legend on. They
        // are made before the first frame so that they are there when it runs.
        keyboardLegend->setActive(false);
        gamepadLegend = world.createObject(SettingsApplier::kGamepadLegend);
        gamepadLegend->setActive(false);
        frames(1);
    }

    // The panel is made on first use and then reused. A scene whose test never calls this has no
    // panel, so any settings in effect there came from the scene's start alone.
    SettingsPanel& panel() {
        if (shown == nullptr) shown = world.createObject("Settings")->addComponent<SettingsPanel>();
        return *shown;
    }

    engine::AudioSystem audio;
    engine::WorldAudio worldAudio;
    engine::Input input;
    engine::Platform platform;
    std::unique_ptr<engine::SettingsStore> store;
    SoundController* sounds = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* railway = nullptr;
    engine::SceneObject* pedal = nullptr;
    engine::SceneObject* keyboardLegend = nullptr;
    engine::SceneObject* gamepadLegend = nullptr;
    SettingsPanel* shown = nullptr;

private:
    engine::AudioSource* loop(engine::SceneObject& parent, const char* name, float volume) {
        auto* source =
            world.createObject(name, &parent.transform())->addComponent<engine::AudioSource>();
        // Switched off before the first frame, so that the loop does not start by itself.
        source->autoplay = false;
        source->setVolume(volume);
        return source;
    }
};

TEST(Settings, AFreshStoreMeansFullVolumeAWindowAndTheKeyboardLegend) {
    testing_support::TemporaryFolder folder;
    SettingsScene scene(folder.path());
    scene.start();
    EXPECT_FLOAT_EQ(scene.audio.volume(), 1.0f);
    EXPECT_FLOAT_EQ(scene.music->volume(), 0.8f);
    EXPECT_FALSE(scene.platform.screen.fullscreenWanted());
    EXPECT_FALSE(scene.pedal->activeSelf());
    EXPECT_TRUE(scene.keyboardLegend->activeSelf());
    EXPECT_FALSE(scene.gamepadLegend->activeSelf());
}

// The first scene makes the choices, and the second, on the same folder, only reads them. It never
// opens a panel, so its sound, window and pedal must get their state from the store.
TEST(Settings, ChoicesSurviveARestartOfTheStoreAndApplyAtTheNextSceneStart) {
    testing_support::TemporaryFolder folder;
    {
        // The inner scope ends this scene, and closes its store, before the second one opens the
        // same file.
        SettingsScene menu(folder.path());
        menu.start();
        SettingsPanel& panel = menu.panel();
        // Both volumes start at 100 and move by 10: three steps down leave the music at 70, and
        // two leave the sound at 80.
        for (int i = 0; i < 3; ++i) panel.MusicDown();
        for (int i = 0; i < 2; ++i) panel.SoundDown();
        panel.ToggleFullScreen();
        EXPECT_TRUE(panel.settings().ghostCar) << "the ghost is on until switched off";
        panel.ToggleGhostCar();
        panel.UseScreen();
        // In effect at once in the menu too.
        EXPECT_FLOAT_EQ(menu.audio.volume(), 0.8f);
        EXPECT_TRUE(menu.pedal->activeSelf());
        // Writes the choices out before the store goes away with the scene.
        menu.store->commit();
    }
    SettingsScene level(folder.path());
    EXPECT_EQ(level.store->getInt(SavedKeys::MusicVolume), 70);
    EXPECT_EQ(level.store->getString(SavedKeys::Controls), "screen");
    // The default passed here is 1, so reading 0 proves that switching the ghost off was really
    // stored.
    EXPECT_EQ(level.store->getInt(SavedKeys::GhostCar, 1), 0);
    level.start();
    EXPECT_FLOAT_EQ(level.audio.volume(), 0.8f);
    // The setting multiplies the loop's own volume instead of replacing it: 0.8 x 0.7 = 0.56. The
    // sound volume of 0.8 is applied apart from this, on the whole audio system.
    EXPECT_FLOAT_EQ(level.music->volume(), 0.8f * 0.7f);
    EXPECT_FLOAT_EQ(level.railway->volume(), 0.6f);  // not music: the sound volume covers it
    EXPECT_EQ(level.platform.screen.fullscreenWanted(), std::optional<bool>(true));
    EXPECT_TRUE(level.pedal->activeSelf());
    EXPECT_FALSE(level.keyboardLegend->activeSelf());
}

// One scene serves all the rows, so each choice also has to hide what the row before it showed. No
// frame runs between choosing and checking: a choice takes effect within the call.
TEST(Settings, EachControlSchemeShowsItsOwnControlsOnTheHud) {
    const struct {
        void (SettingsPanel::*choose)();
        bool pedals, keyboardLegend, gamepadLegend;
    } cases[] = {
        {&SettingsPanel::UseScreen, true, false, false},
        {&SettingsPanel::UseGamepad, false, false, true},
        {&SettingsPanel::UseKeyboard, false, true, false},
    };
    testing_support::TemporaryFolder folder;
    SettingsScene scene(folder.path());
    scene.start();
    for (const auto& row : cases) {
        (scene.panel().*row.choose)();
        EXPECT_EQ(scene.pedal->activeSelf(), row.pedals);
        EXPECT_EQ(scene.keyboardLegend->activeSelf(), row.keyboardLegend);
        EXPECT_EQ(scene.gamepadLegend->activeSelf(), row.gamepadLegend);
    }
}

// By default the HUD follows the player's hands: the pedals while they touch or
// click, the legend of whatever they drove with last; a chosen scheme stays put.
TEST(Settings, TheControlsShownFollowTheDeviceThePlayerLastUsedUnlessOneIsChosen) {
    enum class Use { Pointer, Key, Stick };
    struct Step {
        Use use;
        bool pedals, keyboardLegend, gamepadLegend;
    };
    // In the first case a pointer press comes before and after the other devices, so each step is
    // a real change of controls. In the other two the device used does not fit the stored scheme,
    // and nothing may change.
    const struct {
        const char* name;
        const char* stored;  // nullptr: never chosen
        std::vector<Step> steps;
    } cases[] = {
        {"never chosen",
         nullptr,
         {{Use::Pointer, true, false, false},
          {Use::Key, false, true, false},
          {Use::Pointer, true, false, false},
          {Use::Stick, false, false, true},
          {Use::Pointer, true, false, false}}},
        {"screen chosen",
         "screen",
         {{Use::Key, true, false, false}, {Use::Stick, true, false, false}}},
        {"keyboard chosen", "keyboard", {{Use::Pointer, false, true, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TemporaryFolder folder;
        SettingsScene scene(folder.path());
        // Stored before start(), so that the choice is already there in the scene's first frame.
        // When nothing is stored, the key stays missing and the automatic scheme applies.
        if (c.stored) scene.store->setString(SavedKeys::Controls, c.stored);
        scene.start();
        for (const Step& step : c.steps) {
            switch (step.use) {
                case Use::Pointer:
                    // Away from the pedal: showing them must not need a press on them.
                    scene.input.push(engine::InputEvent::pointerDown({5.0f, 5.0f}));
                    scene.input.push(engine::InputEvent::pointerUp({5.0f, 5.0f}));
                    break;
                case Use::Key:
                    // The key goes down and up before a frame has run, so even the shortest tap
                    // has to count as using the keyboard.
                    scene.input.push(engine::InputEvent::keyDown(engine::Key::W));
                    scene.input.push(engine::InputEvent::keyUp(engine::Key::W));
                    break;
                case Use::Stick:
                    scene.input.setGamepadAxes(0.0f, 1.0f);
                    break;
            }
            scene.frames(2);
            // The axes are a state that lasts until it is set again, unlike the key and pointer
            // events. Left tilted, the stick would still count as in use in the next step, where
            // the pointer should take over.
            scene.input.setGamepadAxes(0.0f, 0.0f);
            EXPECT_EQ(scene.pedal->activeSelf(), step.pedals);
            EXPECT_EQ(scene.keyboardLegend->activeSelf(), step.keyboardLegend);
            EXPECT_EQ(scene.gamepadLegend->activeSelf(), step.gamepadLegend);
        }
    }
}

TEST(Settings, VolumesMoveInTenPercentStepsAndStopAtTheEnds) {
    testing_support::TemporaryFolder folder;
    SettingsScene scene(folder.path());
    scene.start();
    SettingsPanel& panel = scene.panel();
    panel.SoundUp();
    EXPECT_EQ(panel.settings().soundVolume, 100);
    // Ten steps reach 0 from 100 and the last two must change nothing. If the value had gone on to
    // -20, the single step up below would give -10 instead of 10, and the volume would not be 0.8
    // x 0.1 = 0.08.
    for (int i = 0; i < 12; ++i) panel.MusicDown();
    EXPECT_EQ(panel.settings().musicVolume, 0);
    EXPECT_FLOAT_EQ(scene.music->volume(), 0.0f);
    panel.MusicUp();
    EXPECT_FLOAT_EQ(scene.music->volume(), 0.8f * 0.1f);
}

TEST(Settings, MutingAndUnmutingKeepThePlayersSoundVolume) {
    testing_support::TemporaryFolder folder;
    SettingsScene scene(folder.path());
    scene.start();
    // One step down makes the volume 90, so unmuting can be told apart from a plain return to full
    // volume: it must give 0.9 and not 1.0.
    scene.panel().SoundDown();
    ZorEvents::MuteSound.raise();
    EXPECT_FLOAT_EQ(scene.audio.volume(), 0.0f);
    ZorEvents::playSound.raise();
    EXPECT_FLOAT_EQ(scene.audio.volume(), 0.9f);
}

TEST(Settings, StoredValuesOutsideThePanelsRangeReadAsTheNearestItCanSet) {
    testing_support::TemporaryFolder folder;
    // No scene is needed here: the values are written straight to the store, as the panel could
    // never set them, and read back through PlayerSettings.
    auto store = engine::SettingsStore::open(folder / "settings.db");
    const struct {
        int stored;
        int read;
    } cases[] = {{-40, 0}, {34, 30}, {35, 40}, {250, 100}};
    // Values are rounded to the nearest ten, with halves going up, so 34 reads as 30 and 35 as 40.
    // Those beyond the ends are held at 0 and 100.
    for (const auto& row : cases) {
        store->setInt(SavedKeys::SoundVolume, row.stored);
        EXPECT_EQ(PlayerSettings::read(store.get()).soundVolume, row.read) << row.stored;
    }
    // A scheme name that is not known reads as the automatic one, and text stored where a number
    // belongs reads as the default volume of 100.
    store->setString(SavedKeys::Controls, "joystick");
    EXPECT_EQ(PlayerSettings::read(store.get()).controls, ControlScheme::Automatic);
    store->setString(SavedKeys::MusicVolume, "loud");
    EXPECT_EQ(PlayerSettings::read(store.get()).musicVolume, 100);
}

}  // namespace

#pragma once
// A headless menu: the game's types, input and the interface on a 1280 x 720
// screen, the scene manager over this folder's small scenes, a real settings
// store in a temporary folder, the platform services, a recording SDK bridge, and a
// recorder of the bus
// events and announcements the buttons raise.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Interface.h"
#include "menus/ZorButton.h"
#include "support/GameWorld.h"
#include "support/TemporaryFolder.h"

namespace menus_testing {

// Every raise of the events a button may send, as "<event>:<payload>" lines.
class MenuBusRecorder : public engine::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;
    void Clip(const Sender& sender) { note("PlaySingleShotClip", sender); }
    void Mute(const Sender& sender) { note("MuteSound", sender); }
    void Unmute(const Sender& sender) { note("playSound", sender); }
    void Script(const Sender& sender) { note("ZorActionCall", sender); }
    void Tween(const Sender& sender) { note("ZorTweenCall", sender); }
    void MoreGames(const Sender& sender) { note("OpenMoreGames", sender); }
    void Down(const Sender& sender) { note("buttonDown", sender); }
    void Up(const Sender& sender) { note("buttonUp", sender); }

    std::vector<std::string> lines;

private:
    void note(const std::string& event, const Sender& sender);
};

class MenuWorld : public testing_support::GameWorld {
protected:
    MenuWorld();
    ~MenuWorld() override;

    // A canvas for buttons made in the test (the scene files bring their own).
    engine::SceneObject* canvas();
    // A 200 x 100 button centred at `at` canvas units from the screen's middle.
    ZorButton* button(const std::string& name, ButtonType type,
                      engine::Vec2 at = engine::Vec2{0.0f});
    // The pointer going down and up at screen pixels, each in a frame of its own.
    void press(engine::Vec2 at);
    void release(engine::Vec2 at);
    void tap(engine::Vec2 at);
    void key(engine::Key which);
    // The recorded lines of one event, in order.
    std::vector<std::string> linesOf(const std::string& event) const;
    // The SDK calls so far that show interstitial 2.
    int interstitials2() const;

    static constexpr engine::Vec2 kCentre{640.0f, 360.0f};
    static constexpr engine::Vec2 kScreen{1280.0f, 720.0f};

    testing_support::TemporaryFolder folder;
    std::unique_ptr<engine::SettingsStore> store;
    engine::Input input{world};
    engine::Interface ui{world};
    engine::Platform platform;
    engine::RecordingBridge bridge{world.messages()};
    std::unique_ptr<engine::SceneManager> scenes;
    MenuBusRecorder* bus = nullptr;

private:
    engine::SceneObject* testCanvas = nullptr;
};

}  // namespace menus_testing

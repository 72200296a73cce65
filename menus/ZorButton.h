#pragma once
// The game's one generic button: a press on its interface element runs one of the
// configured actions, and every press and release is announced game-wide with the
// pressed element's name, so menus with more to do than a fixed action can react
// to button names. A button acts on announcements whose name contains its own
// object's name, so one press may set off several buttons.

#include <cstdint>
#include <string>

#include "core/GameEvent.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {
class SceneObject;
class Behaviour;
}  // namespace engine

// When a button acts: on release or on press.
enum class ActionAt : int32_t { OnUp = 0, OnDown = 1 };

// What a button does when it acts.
enum class ButtonType : int32_t {
    EventGenerator = 0,
    TargetActiveDeactiveParent = 1,
    TargetActiveOnly = 2,
    ScriptActive = 3,
    ScriptDisable = 4,
    SetPlayerPrefence = 5,
    SetPlayerPrefenceInt = 6,
    OpenUrl = 7,
    ApplicationQuit = 8,
    LoadNextLevel = 9,
    LoadLevel = 10,
    LoadedLevel = 11,
    GamePaused = 12,
    Gameresumed = 13,
    FbLike = 14,
    StopMusic = 15,
    StartMusic = 16,
    PramoteGame = 17,
    OpenReview = 18,
    ZorActionScriptCall = 19,
    ZorTweenScriptCall = 20,
};

class ZorButton : public engine::Selectable {
public:
    // Every press and every release (a drag of at most 0.3 screen from the press)
    // of any button, with the pressed element's object name as the sender.
    static inline constinit GameEvent buttonDown;
    static inline constinit GameEvent buttonUp;

    // Longest drag, as a fraction of the screen, that still counts as a release.
    static constexpr float kMaxReleaseDrag = 0.3f;

    void onEnable() override;
    void onDisable() override;

    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    // Enter or the gamepad's A on the selected button: a tap, press and release.
    void onSubmit() override;

    // The announcements every enabled button hears.
    void onButtonDown(const Sender& sender);
    void onButtonUp(const Sender& sender);

    // The click, then the configured action.
    void ExecuteButtonAction();
    // The maker's pages, at the addresses the program was given (none by default).
    void OpenUrl();
    void FbLike();
    void GameLink();

    ButtonType SelectedButtonType = ButtonType::EventGenerator;
    engine::Ref<engine::SceneObject> ObjectToActivate;
    engine::Ref<engine::SceneObject> ObjectToDeActivate;
    engine::Ref<engine::Behaviour> behaviour;
    std::string stringValue = "PlayerIndex";  // stored-setting key of the setting actions
    std::string levelToLoad;                  // scene to load, or the setting's value text
    std::string zorActionScriptIDName;
    bool canPlayClickSound = true;
    float delay = 0.0f;  // seconds of scaled time between the announcement and the action
    ActionAt selectedAction = ActionAt::OnUp;
    engine::Vec2 clickPos{0.0f};  // pointer at the last press, 0..1 of the screen

private:
    void answer(const Sender& sender, ActionAt moment);
    void runAction();
    void loadScene(int buildIndex);
    void askForInterstitial();
};

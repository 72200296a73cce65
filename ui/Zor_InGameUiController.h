#pragma once
// The in-play screen of a level: the score, coin and distance readouts, the three
// power-up indicators and their gauges, the nitrous control and gauge, the pause
// blur, the crash (fail) panel with its continue-from-checkpoint action, the
// level-complete panel, and the level music. It learns everything through the
// event bus and reads the car only for its nitrous fuel. At the end of a run it
// stores the run's coins, score and distance, which the scorecard reads.
//
// One per level scene, on the root of the in-level interface (not on HudMenu,
// which the count-down and the crash flow hide).

#include <cstdint>

#include "core/LevelRoles.h"
#include "core/Sender.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlurEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "vehicle/PlayerCar.h"

namespace engine {
class World;
}
class CarCheckPoint;
class CarController;

class Zor_InGameUiController : public engine::Behaviour, public CrashHudRole {
public:
    // Seconds between the crash and the fail panel (with its blur).
    static constexpr float kFailPanelDelay = 2.0f;
    // Seconds between the level end and the victory music.
    static constexpr float kWinMusicDelay = 3.0f;

    // The live controller of the world (set on its first frame), or null.
    static Zor_InGameUiController* Static(const engine::World& world);

    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;

    // Event-bus handlers.
    void AddCoins(const Sender& sender);
    void AddScore(const Sender& sender);
    void AddDistance(const Sender& sender);
    void GameEnd(const Sender& sender);
    void OnPlayerShieldPickup(const Sender& sender);
    void OnPlayerMagnetPickup(const Sender& sender);
    void OnPlayerTimerPickup(const Sender& sender);
    void UpdateNitrousFill(const Sender& sender);
    void OnZorAction(const Sender& sender);
    void OnCheckPointReset(const Sender& sender);

    // Bound to the panels' controls.
    // Continue after a crash: an interstitial, then the car back at its checkpoint.
    void CheckPointButton();
    void OnGamePause();
    void onGameResume();
    // Blur on exactly while the costly effects are on.
    void blurEnable();
    void HideHud() override;
    // Shows the fail panel.
    void ShowGamend();
    // Stores the run's coins, score and distance for the scorecard.
    void SaveValues();
    void ShowAds() {}
    void ShowAds2() {}

    int32_t IngameScoreCount = 0;  // score target: sum of AddScore payloads
    engine::Ref<engine::SceneObject> HudMenu;
    engine::Ref<engine::SceneObject> watchvedio;
    engine::Ref<engine::SceneObject> ResumeMenu;
    engine::Ref<engine::SceneObject> GameEndMenu;
    engine::Ref<engine::SceneObject> TimeLimitText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Text> CoinsText;
    engine::Ref<CarController> m_car;                // the drive model, held
    engine::Ref<CarCheckPoint> carcheckPointScript;  // held; continuing looks it up afresh
    engine::AnimationCurve CurveIncrement;           // fraction of a readout's gap closed per frame
    int32_t Coins = 0;                               // coin target: sum of AddCoins payloads
    int32_t Score = 0;
    float Distance = 0.0f;  // distance target, metres
    float Health = 0.0f;
    bool canShowRewardAd = false;  // cleared at every level end
    engine::Ref<engine::SceneObject> ShieldTimerObj;
    engine::Ref<engine::SceneObject> MagnetTimerObj;
    engine::Ref<engine::SceneObject> TimerObj;
    engine::Ref<engine::Image> ShieldFill;
    engine::Ref<engine::Image> MagnetFill;
    engine::Ref<engine::Image> TimerFill;
    engine::Ref<engine::Image> NitrousFill;
    engine::Ref<engine::SceneObject> Nitrous;  // shown only while nitrous can be used
    engine::Ref<engine::SceneObject> CarCheckPointbutton;
    int32_t collectedCoins = 0;  // Coins as of the last AddCoins; the scorecard shows it
    PlayerCarRef carUserScript;
    engine::Ref<engine::SceneObject> TimedLevel;
    float tempScore = 0.0f;  // value shown by each readout, and its step value
    float scoreIncrment = 1.0f;
    engine::Ref<engine::SceneObject> GameFailMenu;
    float tempcoincount = 0.0f;
    float coinsIncrment = 1.0f;
    float tempdistanceCount = 0.0f;
    float distanceIncrment = 1.0f;
    float time = 0.0f;
    engine::Ref<engine::BlurEffect> blurScript;
    // Duration of the last pickup of each power-up and the game clock at its start
    // and end, seconds.
    float shieldTime = 0.0f, shieldStartTime = 0.0f, ShieldEndTime = 0.0f;
    float magnetTime = 0.0f, magnetStartTime = 0.0f, magnetEndTime = 0.0f;
    float timerTime = 0.0f, timerStartTime = 0.0f, timerEndTime = 0.0f;

private:
    struct PowerUp {
        float& duration;
        float& startTime;
        float& endTime;
        engine::Ref<engine::SceneObject>& indicator;
        engine::Ref<engine::Image>& gauge;
        uint64_t& hideRoutine;
    };
    PowerUp shield() {
        return {shieldTime, shieldStartTime, ShieldEndTime, ShieldTimerObj, ShieldFill, shieldHide};
    }
    PowerUp magnet() {
        return {magnetTime, magnetStartTime, magnetEndTime, MagnetTimerObj, MagnetFill, magnetHide};
    }
    PowerUp timer() {
        return {timerTime, timerStartTime, timerEndTime, TimerObj, TimerFill, timerHide};
    }
    void pickUp(PowerUp powerUp, const Sender& sender);
    void drainGauge(PowerUp powerUp) const;
    void showNitrousControl();
    void setBlur(bool on);
    void requestInterstitial();
    void startLevelMusic();

    bool isStatic = false;
    bool runFinished = false;  // the level end has shown the scorecard
    uint64_t shieldHide = 0, magnetHide = 0, timerHide = 0;  // running hide waits
};

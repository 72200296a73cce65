#pragma once
// The level-complete scorecard on the HUD's end panel: rates the run with one to
// three stars by the share of the level's coins the car took, records the rating
// under the level's key, counts the earned coins up, pays them into the purse,
// keeps the best score, and finally shows the panel's buttons.
//
// Steps: None (1 s) -> show_stars -> None (0.5, 1 or 1.5 s while the stars appear)
// -> show_currency (until the payout readout arrives) -> show_buttons -> None.
// All waits and the readout's curve input run on scaled game time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/BlurEffect.h"
#include "engine/ui/Text.h"
#include "ui/scorecardstates.h"
#include "vehicle/PlayerCar.h"

class Zor_InGameUiController;

class GameEnd : public engine::Behaviour {
public:
    static constexpr float kFirstStepDelay = 1.0f;  // seconds before the stars
    static constexpr float kStarInterval = 0.5f;    // seconds between two stars

    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;

    // Takes the stored best score, replacing it when this run's score beats it.
    void BestScore();

    float startScoreCount = 0.0f, startBestScorCount = 0.0f, startEarnedCurrency = 0.0f;
    float toreachScore = 0.0f;      // the run's score
    float toreachBestScore = 0.0f;  // the best score after this run
    float toReachCurrency = 0.0f;   // coins earned by the run: the payout
    float valueForScore = 0.0f;     // score shown now
    float ValueForBestScore = 0.0f;
    float valueFoeCurrency = 0.0f;  // payout shown now
    engine::Ref<engine::Text> ErnedCurrencyText;
    // The run's score, counted up beside the payout.
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::SceneObject> ScoreGroup;
    engine::Ref<engine::SceneObject> buttonGroup;
    engine::Ref<engine::SceneObject> CurrencyGroup;
    scorecardstates presentstate = scorecardstates::show_stars;
    engine::Ref<Zor_InGameUiController> InGameUi;
    engine::Ref<engine::BlurEffect> blurscript;
    bool isAchivedNewBest = false;
    engine::AnimationCurve valuesDisplay;  // fraction of the payout gap closed per frame
    std::vector<engine::Ref<engine::SceneObject>> fillStars;  // first, second, third
    engine::Ref<engine::Text> CoinInfoText;                   // "7/20"
    std::string levelname;                                    // the level's key
    PlayerCarRef carScript;
    float delayvalue = 0.0f;    // valuesDisplay this frame
    float timeIncrment = 0.0f;  // curve input: a tenth of the scaled seconds

private:
    void showStars();
    void countPayout();
    void showButtons();
    void moveOnAfter(float seconds, scorecardstates next);
    void showStarAfter(size_t index, float seconds);
    int32_t runStars() const;
};

#pragma once
// Frames a run in a level: puts the chosen car at the spawn point, skips the camera
// fly-over when the same level is played again, counts the level's coins for the
// scorecard, and tidies up when the game ends. One per level scene.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/Sender.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

class Gamecontroller : public engine::Behaviour {
public:
    static constexpr float kKillHeightFromColliders = std::numeric_limits<float>::lowest();

    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;

    // Game-start handler; the run needs nothing from the controller at its start.
    void GameStart(const Sender& sender);
    // Game-end handler: switches the controller off and stops the music loops.
    void GameEnd(const Sender& sender);

    // Coins tagged "Coin" in the level when it started; the scorecard's 100 percent.
    static inline int32_t totalCoins = 0;
    // Coin objects disabled so far in this process (each coin adds itself).
    static inline int32_t collectedCoins = 0;
    // Level scene in which a controller was last created in this process.
    static inline std::string LastPlayedLevel;

    std::vector<engine::TemplateRef> PlayerTemplates;  // the selectable cars, by index
    engine::Ref<engine::SceneObject> Player;
    std::vector<engine::Ref<engine::SceneObject>> CoinInGame;
    engine::Ref<engine::SceneObject> SpawnPoint;
    bool carscript = false;  // this level is the one played last: no fly-over
    // Height (metres) below which the car has fallen off the course and crashes. Left
    // at kKillHeightFromColliders it is worked out from the level's colliders.
    float KillHeight = kKillHeightFromColliders;

private:
    void skipFlyOver();
    void spawnChosenCar();
    bool drivable(const engine::TemplateAsset& car) const;
    engine::TemplateRef chosenCarTemplate() const;

    engine::Ref<engine::Behaviour> carUserControl;  // found once the replay needs it
};

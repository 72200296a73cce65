#include "core/Gamecontroller.h"

#include <spdlog/spdlog.h>

#include <string_view>

#include "core/LevelRoles.h"
#include "core/SavedKeys.h"
#include "core/SavedProgress.h"
#include "core/SceneQueries.h"
#include "core/ZorEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace {
constexpr std::string_view kSpawnPointTag = "SpawnPoint";
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kCoinTag = "Coin";
constexpr std::string_view kMainCameraTag = "MainCamera";
// Looping sounds a level may have running when the game ends, stopped in this order.
constexpr std::string_view kMusicLoops[] = {"BG_MUSIC", "PortAreaMusic", "Railway"};
}  // namespace

void Gamecontroller::onCreate() {
    // Compare with the level played before this one, then take its place.
    const std::string& level = world().activeSceneName();
    if (LastPlayedLevel == level) skipFlyOver();
    SpawnPoint = findActiveWithTag(world(), kSpawnPointTag);
    LastPlayedLevel = level;
}

void Gamecontroller::skipFlyOver() {
    carscript = true;
    engine::SceneObject* camera = findActiveWithTag(world(), kMainCameraTag);
    if (camera == nullptr) return;
    if (auto* animator = camera->component<engine::Animator>()) animator->setEnabled(false);
    if (auto* flyOver = camera->component<FlyOverRole>()) flyOver->skipFlyOver();
    if (auto* follow = camera->component<FollowCameraRole>()) follow->takeOverFromFlyOver();
}

void Gamecontroller::onEnable() {
    ZorEvents::OnGameStart.subscribe<&Gamecontroller::GameStart>(*this);
    ZorEvents::OnGameEnd.subscribe<&Gamecontroller::GameEnd>(*this);
    // A car placed in the level by hand is used as it is.
    Player = findActiveWithTag(world(), kPlayerTag);
    if (!Player) spawnChosenCar();
}

// A car template that cannot drive (a wheel, its body or its drive model missing)
// stays out of the level, with every reason logged, instead of being spawned broken.
bool Gamecontroller::drivable(const engine::TemplateAsset& car) const {
    engine::SceneManager* scenes = world().services().scenes;
    if (scenes == nullptr || car.file.empty()) return true;
    const engine::LoadErrors problems = scenes->validateTemplate(car);
    for (const engine::LoadError& problem : problems) {
        spdlog::error("level '{}': car template '{}' not spawned: {}", world().activeSceneName(),
                      car.name, problem.describe());
    }
    return problems.empty();
}

void Gamecontroller::spawnChosenCar() {
    const engine::TemplateRef car = chosenCarTemplate();
    if (!car || !drivable(*car)) return;
    engine::Vec3 position{0.0f};
    if (SpawnPoint) {
        position = SpawnPoint->transform().worldPosition();
    } else {
        spdlog::error(
            "level '{}' has no active object tagged SpawnPoint; the car starts at the origin",
            world().activeSceneName());
    }
    Player = engine::spawn(world(), car, position);
}

engine::TemplateRef Gamecontroller::chosenCarTemplate() const {
    const int32_t stored = SavedProgress::readInt(world(), SavedKeys::PlayerIndex, 0);
    if (stored >= 0 && static_cast<size_t>(stored) < PlayerTemplates.size() &&
        PlayerTemplates[static_cast<size_t>(stored)]) {
        return PlayerTemplates[static_cast<size_t>(stored)];
    }
    // A car index the list does not hold (an old save, a shorter list) must not stop
    // the level: fall back to the first car.
    if (PlayerTemplates.empty() || !PlayerTemplates.front()) {
        spdlog::error("level '{}': no car template to spawn (stored car {}, {} templates)",
                      world().activeSceneName(), stored, PlayerTemplates.size());
        return nullptr;
    }
    spdlog::error("level '{}': stored car {} is not among its {} car templates; spawning car 0",
                  world().activeSceneName(), stored, PlayerTemplates.size());
    return PlayerTemplates.front();
}

void Gamecontroller::onFirstFrame() {
    CoinInGame.clear();
    for (engine::SceneObject* coin : findAllActiveWithTag(world(), kCoinTag))
        CoinInGame.emplace_back(coin);
    totalCoins = static_cast<int32_t>(CoinInGame.size());
}

void Gamecontroller::onFrame() {
    // On a replay the car is live from the first frame, whatever switched its
    // controller off (the HUD does on its first frame).
    if (!carscript) return;
    if (!carUserControl) {
        carUserControl = dynamic_cast<engine::Behaviour*>(findInScene<PlayerCarRole>(world()));
    }
    if (auto* car = dynamic_cast<PlayerCarRole*>(carUserControl.get())) car->bringToLife();
}

void Gamecontroller::onDisable() {
    ZorEvents::OnGameStart.unsubscribe<&Gamecontroller::GameStart>(*this);
    ZorEvents::OnGameEnd.unsubscribe<&Gamecontroller::GameEnd>(*this);
}

void Gamecontroller::GameStart(const Sender& /*sender*/) {}

void Gamecontroller::GameEnd(const Sender& /*sender*/) {
    object().setActive(false);
    for (std::string_view loop : kMusicLoops) ZorEvents::StopLoopSound.raise(loop);
}

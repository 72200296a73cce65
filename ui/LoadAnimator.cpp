/*
 * Flies the camera from the finish to the spawn point when a level opens. The first frame picks an
 * animation controller by level name and gives it to this object's own animator; its clips then
 * change courseProgress and courseHeight, which placeCamera turns into a world position. Each
 * frame also compares that position with the spawn point and enables CarFollowCamera once the
 * camera is past it.
 */
#include "ui/LoadAnimator.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/SceneQueries.h"
#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "ui/CarFollowCamera.h"

namespace {

// The set number is an index into cameraAnimator, so the order of that list in the scene has to
// agree with this table.
struct FlyOverRow {
    std::string_view namePart;  // lower case
    int set;
};
// First match wins; every other level uses set 0.
constexpr FlyOverRow kFlyOverSets[] = {
    {"desert03", 1}, {"desert15", 2},   {"desert17", 3},   {"desert18", 3},
    {"desert20", 4}, {"portarea07", 5}, {"portarea18", 6},
};

std::string lowerCase(std::string_view text) {
    std::string lowered(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// The controller an animator plays or would play, read without that animator binding
// it to its own object (the sources sit on objects the clips do not fit).
engine::ControllerRef controllerOf(engine::Animator& source) {
    // Without a name to look up, the controller the source already holds is returned, and it may
    // be empty.
    if (source.controllerName.empty()) return source.controller();
    std::string error;
    engine::ControllerRef found =
        engine::findController(source.world(), source.controllerName, error);
    if (!found) spdlog::error("fly-over set on '{}': {}", source.object().name(), error);
    return found;
}

}  // namespace

int LoadAnimator::flyOverSetFor(std::string_view sceneName) {
    const std::string name = lowerCase(sceneName);
    for (const FlyOverRow& row : kFlyOverSets) {
        // A substring is enough, so "Desert15_Night" becomes "desert15_night" and gives set 2,
        // while "Desert01" matches no row and gives 0.
        if (name.find(row.namePart) != std::string::npos) return row.set;
    }
    return 0;
}

void LoadAnimator::onCreate() { thisAnimator = object().component<engine::Animator>(); }

void LoadAnimator::onFirstFrame() {
    SpawnPoint = findActiveWithTag(world(), "SpawnPoint");
    Finish = world().find("Finish");
    if (!SpawnPoint)
        spdlog::error("level '{}' has no SpawnPoint: the fly-over cannot place the camera",
                      world().activeSceneName());
    levelName = lowerCase(world().activeSceneName());
    useFlyOverSet(flyOverSetFor(levelName));
    // Before the first animation step the camera already stands at the far end, so
    // nothing mistakes where it was parked for having passed the spawn point.
    placeCamera();
}

void LoadAnimator::useFlyOverSet(int set) {
    engine::Animator* own = thisAnimator.get();
    // The cast makes a negative set a huge index, so it fails the same bounds test as one past the
    // end and ends as a null source.
    engine::Animator* source = static_cast<size_t>(set) < cameraAnimator.size()
                                   ? cameraAnimator[static_cast<size_t>(set)].get()
                                   : nullptr;
    if (own == nullptr || source == nullptr) {
        spdlog::error(
            "level '{}': fly-over set {} is missing on '{}'; the camera keeps its animation",
            levelName, set, object().name());
        return;
    }
    // An empty controller is not installed, so the animator keeps the one it has.
    if (engine::ControllerRef controller = controllerOf(*source))
        own->setController(std::move(controller));
}

void LoadAnimator::onFrame() {
    // Holding the screen hurries the fly-over along; a paused game stays paused.
    const engine::Input* input = world().services().input;
    // The step is added per frame, not per second: ten held frames take the scale from 1 to about
    // 3. Requiring a scale above 0 stops a key press from restarting a paused clock.
    const float scale = world().time().timeScale;
    if (input != nullptr && input->anyKey() && scale > 0.0f)
        world().setTimeScale(scale + kSpeedUpPerFrame);
    handOverWhenPastSpawnPoint();
}

void LoadAnimator::handOverWhenPastSpawnPoint() {
    engine::SceneObject* spawn = SpawnPoint.get();
    if (spawn == nullptr) return;
    // The flight runs toward smaller x, so past means strictly below the spawn point's x. A
    // courseProgress of exactly 1 does not hand over yet; the clip has to go beyond it.
    if (transform().worldPosition().x >= spawn->transform().worldPosition().x) return;
    if (auto* follow = object().component<CarFollowCamera>()) follow->setEnabled(true);
}

void LoadAnimator::onAfterFrame() { placeCamera(); }

void LoadAnimator::placeCamera() {
    engine::SceneObject* spawn = SpawnPoint.get();
    if (!placeOnCourse || spawn == nullptr) return;
    const engine::Vec3 near = spawn->transform().worldPosition();
    const engine::Vec3 far = Finish ? Finish->transform().worldPosition()
                                    : near + engine::Vec3{kCourseLengthWithoutFinish, 0.0f, 0.0f};
    engine::Transform& camera = transform();
    engine::Vec3 position = camera.worldPosition();
    // With the spawn point at x 0 and no Finish, far.x is 150: progress 0 gives 150, 0.5 gives 75
    // and 1.2 gives -30. Progress is not clamped, because the handover needs that overshoot. z is
    // left as read, since the clips animate it directly.
    position.x = far.x + (near.x - far.x) * courseProgress;
    position.y = far.y + (near.y - far.y) * courseProgress + courseHeight;
    camera.setWorldPosition(position);
}

#pragma once
// The level's opening fly-over on the main camera: picks the fly-over set by the
// level's name, carries the camera along the course from the finish toward the
// spawn point, lets the player hold the screen to speed it up, and hands over to
// the follow camera once the camera has passed the spawn point.
//
// A fly-over set is an animation controller; its clips move the camera along the
// course by animating `courseProgress` (0 above the finish, 1 above the spawn point,
// beyond 1 past it) and `courseHeight` (metres above the line between the two), so
// one set fits a course of any length. Depth and tilt are animated directly
// (position.z, rotation.x).

#include <string>
#include <string_view>
#include <vector>

#include "core/LevelRoles.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LoadAnimator : public engine::Behaviour, public FlyOverRole {
public:
    static constexpr float kSpeedUpPerFrame = 0.2f;  // time scale added each frame held
    // Course length assumed, metres along +x from the spawn point, when a level has
    // no object named "Finish".
    static constexpr float kCourseLengthWithoutFinish = 150.0f;

    // Index into cameraAnimator of the fly-over set for a scene name (any case).
    static int flyOverSetFor(std::string_view sceneName);

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onAfterFrame() override;
    // A replay of the level played last goes straight to the follow camera.
    void skipFlyOver() override { setEnabled(false); }

    // Sources of the fly-over sets, by set number (0: every level without its own).
    std::vector<engine::Ref<engine::Animator>> cameraAnimator;
    engine::Ref<engine::Animator> thisAnimator;
    std::string levelName;  // the level's scene name in lower case
    engine::Ref<engine::SceneObject> SpawnPoint;
    engine::Ref<engine::SceneObject> Finish;

    // Place along the course, animated by the fly-over set (see above).
    float courseProgress = 0.0f;
    float courseHeight = 10.0f;  // metres
    // Off for a set that animates the camera's position itself.
    bool placeOnCourse = true;

private:
    void useFlyOverSet(int set);
    void placeCamera();
    void handOverWhenPastSpawnPoint();
};

#pragma once
// The roles through which the level controller and the player's car reach the parts
// of a level that are built on top of them: the camera's fly-over, the follow camera
// and the player-car controller. Each role is implemented by one behaviour and found
// in the scene by its role, so the caller needs none of the implementers' headers
// and a renamed method still breaks the build.

namespace engine {
class SceneObject;
}

// The camera's opening fly-over, which a replay of the level played last skips.
class FlyOverRole {
public:
    virtual ~FlyOverRole() = default;
    virtual void skipFlyOver() = 0;
};

// The camera that trails the player's car.
class FollowCameraRole {
public:
    virtual ~FollowCameraRole() = default;
    // Takes charge of the camera straight away, as when the fly-over has ended.
    virtual void takeOverFromFlyOver() = 0;
    virtual void followCar(engine::SceneObject* car) = 0;
    // One follow step, after the car has moved this frame.
    virtual void ManualUpdate() = 0;
};

// The controller of the player's car: bringing it to life lets the player drive.
class PlayerCarRole {
public:
    virtual ~PlayerCarRole() = default;
    virtual void bringToLife() = 0;
};

// The in-game HUD, as a crash sees it: the wreck burns without the driving read-outs.
class CrashHudRole {
public:
    virtual ~CrashHudRole() = default;
    virtual void HideHud() = 0;
};

#pragma once
// A scene camera: looks along its object's +Z from the object's world position.
// Enabled cameras draw every frame, in increasing depth order.

#include "engine/core/Behaviour.h"
#include "engine/render/RenderItems.h"

namespace engine {

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    // The horizontal view a narrow (portrait) screen still gets, degrees; 0: none.
    float minHorizontalFieldOfView = 0.0f;
    float nearClipPlane = 0.3f;    // metres
    float farClipPlane = 1000.0f;  // metres
    ClearMode clearFlags = ClearMode::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Color skyTop{0.32f, 0.55f, 0.86f, 1.0f};
    Color skyHorizon{0.78f, 0.86f, 0.94f, 1.0f};
    // Part of the screen drawn into: x, y, width, height as fractions, from bottom-left.
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    int depth = 0;

    // The view this camera draws this frame (pose from its transform).
    CameraView view() const;

    void onEnable() override;
    void onDisable() override;

    // Position in the renderer's camera list; maintained by the renderer.
    int registeredSlot = -1;
};

}  // namespace engine

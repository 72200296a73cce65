#pragma once
// The sun: a directional light shining along its object's +Z. The first enabled
// light lights the scene; with none the renderer's default sun does.

#include "engine/core/Behaviour.h"
#include "engine/render/RenderItems.h"

namespace engine {

class Light : public Behaviour {
public:
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};
    bool shadows = true;

    void setIntensity(float value) { intensity = value; }
    SunLight sun() const;

    void onEnable() override;
    void onDisable() override;

    int registeredSlot = -1;  // maintained by the renderer
};

}  // namespace engine

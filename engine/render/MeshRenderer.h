#pragma once
// Draws one built-in mesh at its object's pose, scaled by `size` and moved by
// `offset` (both in the object's local space, metres), in a colour, optionally with a
// world texture (a file name of assets/textures without its extension) laid over it.
// With a `model` (a glTF file under assets/, e.g. "models/car1.gltf") it draws that
// model's meshes instead of the built-in one, each material's colour multiplied by
// `color`; the model's own metres are scaled by `size`.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderItems.h"

namespace engine {

class MeshRenderer : public Behaviour {
public:
    MeshShape mesh = MeshShape::Box;
    std::string model;
    Color color;
    bool castShadow = true;
    Vec3 size{1.0f};
    Vec3 offset{0.0f};
    std::string texture;
    float textureTile = 4.0f;
    TextureSpace textureSpace = TextureSpace::World;
    float specular = 0.0f;
    float contactShade = 0.0f;

    // Sets only the alpha of the colour, 0..1 (fades by name from call lists).
    void setAlpha(float alpha) { color.a = alpha; }
    // Sets the built-in mesh by its scene-file name (dropping a model); unknown names
    // leave it unchanged and log.
    void setMeshByName(const std::string& name);

    // The instance this renderer adds to the frame.
    MeshDraw draw() const;

    void onEnable() override;
    void onDisable() override;
    void validate(std::vector<std::string>& problems) const override;

    int registeredSlot = -1;  // maintained by the renderer
    // The renderer's layer for `texture`, looked up when the name changes.
    int textureLayer = -1;
    std::string textureLayerName;
    // The renderer's entry for `model`, looked up when the name changes.
    int modelSlot = -1;
    std::string modelSlotName;
};

}  // namespace engine

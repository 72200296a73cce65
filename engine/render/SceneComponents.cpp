// The render components: what each adds to a frame, and how they join and leave
// the world's renderer as they are enabled and disabled.

#include <spdlog/spdlog.h>

#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// Takes a snapshot of the camera for one frame, so later changes to the component show only in the
// next. Nothing is checked or clamped here.
CameraView Camera::view() const {
    CameraView v;
    v.position = transform().worldPosition();
    v.rotation = transform().worldRotation();
    v.fieldOfView = fieldOfView;
    v.minHorizontalFieldOfView = minHorizontalFieldOfView;
    v.nearPlane = nearClipPlane;
    v.farPlane = farClipPlane;
    v.clear = clearFlags;
    v.background = backgroundColor;
    v.skyTop = skyTop;
    v.skyHorizon = skyHorizon;
    // The rect's z and w are width and height, not a second corner.
    v.viewport = Viewport{rect.x, rect.y, rect.z, rect.w};
    v.depth = depth;
    const BlurEffect* blur = object().component<BlurEffect>();
    // A BlurEffect that is present but not running leaves the view sharp.
    v.blur = blur != nullptr && blur->isRunning();
    return v;
}

void Camera::onEnable() {
    // With no renderer there is nothing to join; connect() picks up running cameras later. Lights
    // and mesh renderers work the same way.
    if (Renderer* renderer = world().services().renderer) renderer->add(*this);
}

void Camera::onDisable() {
    if (Renderer* renderer = world().services().renderer) renderer->remove(*this);
}

SunLight Light::sun() const {
    SunLight s;
    s.direction = transform().forward();
    s.color = color;
    s.intensity = intensity;
    s.ambient = ambient;
    s.shadows = shadows;
    return s;
}

void Light::onEnable() {
    if (Renderer* renderer = world().services().renderer) renderer->add(*this);
}

void Light::onDisable() {
    if (Renderer* renderer = world().services().renderer) renderer->remove(*this);
}

void MeshRenderer::setMeshByName(const std::string& name) {
    if (const auto shape = meshShapeFromName(name)) {
        mesh = *shape;
        // Renderer draws the model whenever one is named, so the new shape would stay hidden
        // without this. An unknown name changes nothing but logs a warning.
        model.clear();
    } else {
        spdlog::warn("{}: no mesh named '{}'", object().path(), name);
    }
}

// Copies textureLayer as last resolved, so Renderer::render() updates it before calling this.
MeshDraw MeshRenderer::draw() const {
    MeshDraw d;
    d.shape = mesh;
    // Applies right to left: size, then offset, then the object's transform. With size 2 and
    // offset 1, a vertex at x 0.5 lands at 0.5 * 2 + 1 = 2 in the object's space, so the offset is
    // not scaled by size.
    d.localToWorld = glm::scale(glm::translate(transform().localToWorld(), offset), size);
    d.color = color;
    d.castShadow = castShadow;
    d.textureLayer = textureLayer;
    d.textureTile = textureTile;
    d.textureSpace = textureSpace;
    d.specular = specular;
    d.contactShade = contactShade;
    // The renderer reads the key back as this component's handle.
    d.visibilityKey = (static_cast<uint64_t>(handle().generation) << 32) | handle().index;
    return d;
}

// Only checks that the file exists, not that it can be read as a model. Without a scene manager
// the assets folder is unknown and the check is skipped.
void MeshRenderer::validate(std::vector<std::string>& problems) const {
    if (model.empty()) return;
    const SceneManager* scenes = world().services().scenes;
    if (scenes == nullptr) return;
    const std::filesystem::path file = scenes->assetsFolder() / model;
    if (!std::filesystem::is_regular_file(file))
        problems.push_back("MeshRenderer.model: no model file " + file.string());
}

void MeshRenderer::onEnable() {
    if (Renderer* renderer = world().services().renderer) renderer->add(*this);
}

void MeshRenderer::onDisable() {
    if (Renderer* renderer = world().services().renderer) renderer->remove(*this);
}

}  // namespace engine

/*
 * Maps scene-file names to members of the render components and to values of their enums, in one
 * call on the registry passed in. The enums go in first, then the components that use them. What
 * the renderer works out for itself at run time is left unregistered.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void registerRenderTypes(TypeRegistry& registry) {
    registerEnum<ClearMode>(registry, {{"sky", 0}, {"color", 1}, {"depth", 2}, {"nothing", 3}});
    registerEnum<MeshShape>(
        registry,
        {{"box", 0}, {"wedge", 1}, {"cylinder", 2}, {"sphere", 3}, {"plane", 4}, {"quad", 5}});

    registerEnum<TextureSpace>(registry, {{"world", 0}, {"object", 1}});

    // Blur has no field here: Camera::view() takes it from a BlurEffect on the same object.
    registerType<Camera>(registry, "Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("minHorizontalFieldOfView", &Camera::minHorizontalFieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("skyTop", &Camera::skyTop)
        .field("skyHorizon", &Camera::skyHorizon)
        .field("rect", &Camera::rect)
        .field("depth", &Camera::depth);

    // The cached texture layer and model slot stay out, as Renderer refills them when the texture
    // or model name changes. SetMesh also empties the model field, because a named model wins over
    // the shape.
    registerType<MeshRenderer>(registry, "MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("model", &MeshRenderer::model)
        .field("color", &MeshRenderer::color)
        .field("castShadow", &MeshRenderer::castShadow)
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("texture", &MeshRenderer::texture)
        .field("textureTile", &MeshRenderer::textureTile)
        .field("textureSpace", &MeshRenderer::textureSpace)
        .field("specular", &MeshRenderer::specular)
        .field("contactShade", &MeshRenderer::contactShade)
        .method("SetAlpha", &MeshRenderer::setAlpha)
        .method("SetMesh", &MeshRenderer::setMeshByName);

    // The direction has no field: Light::sun() reads it from the object's transform.
    registerType<Light>(registry, "Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient)
        .field("shadows", &Light::shadows)
        .method("SetIntensity", &Light::setIntensity);

    registerType<BlurEffect>(registry, "BlurEffect")
        .method("TurnOn", &BlurEffect::turnOn)
        .method("TurnOff", &BlurEffect::turnOff);
}

}  // namespace engine

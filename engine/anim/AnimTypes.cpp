/*
 * Describes the animation components to the type registry by tying text names to member pointers,
 * so that code holding just a name can reach a field or call a method. Each type is one chained
 * expression: the registration call starts it, and the field and method calls add to it. Nothing
 * is created or run here; the one effect is on the registry passed in.
 */
#include "engine/anim/AnimTypes.h"

#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/anim/TrailRenderer.h"
#include "engine/core/RegistryBuilder.h"

namespace engine {

// Curves have no entry of their own here: their reading and writing are the readField and
// writeField specialisations declared in AnimationCurve.h.
void registerAnimTypes(TypeRegistry& registry) {
    registerType<AnimatorBool>(registry, "AnimatorBool")
        .field("name", &AnimatorBool::name)
        .field("value", &AnimatorBool::value);

    // The text name and the C++ member need not match: "controller" stands for controllerName, and
    // "SetBoolOn" for setBoolOn. Renaming a member leaves the text name as it was, while changing
    // the string breaks whatever refers to it.
    registerType<Animator>(registry, "Animator")
        .field("controller", &Animator::controllerName)
        .field("startState", &Animator::startState)
        .field("speed", &Animator::speed)
        .field("bools", &Animator::bools)
        .method("SetBoolOn", &Animator::setBoolOn)
        .method("SetBoolOff", &Animator::setBoolOff)
        .method("SetTrigger", &Animator::setTrigger)
        .method("ResetTrigger", &Animator::resetTrigger)
        .method("Play", &Animator::play);

    registerType<StateBehaviour>(registry, "StateBehaviour")
        .field("states", &StateBehaviour::states);

    // The two bounded counts differ at the low end. burstCount must lie between 0 and
    // kLargestCapacity, whereas capacity has the smallest int as its lower bound, so just its
    // upper limit has any effect: -1 is within range for capacity but not for burstCount.
    registerType<ParticleSystem>(registry, "ParticleSystem")
        .field("autoplay", &ParticleSystem::autoplay)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .boundedField("burstCount", &ParticleSystem::burstCount, 0,
                      ParticleSystem::kLargestCapacity)
        .boundedField("capacity", &ParticleSystem::capacity, std::numeric_limits<int>::min(),
                      ParticleSystem::kLargestCapacity)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("randomness", &ParticleSystem::randomness)
        .field("direction", &ParticleSystem::direction)
        .field("spreadAngle", &ParticleSystem::spreadAngle)
        .field("shapeRadius", &ParticleSystem::shapeRadius)
        .field("gravity", &ParticleSystem::gravity)
        .field("drag", &ParticleSystem::drag)
        .field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("worldSpace", &ParticleSystem::worldSpace)
        .field("additive", &ParticleSystem::additive)
        .field("randomOfItsOwn", &ParticleSystem::randomOfItsOwn)
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop)
        .method("Emit", &ParticleSystem::Emit)
        .method("Clear", &ParticleSystem::Clear);

    // maxPoints is likewise limited from above alone, by kMostPoints.
    registerType<TrailRenderer>(registry, "TrailRenderer")
        .field("time", &TrailRenderer::time)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("color", &TrailRenderer::color)
        .field("tailAlpha", &TrailRenderer::tailAlpha)
        .boundedField("maxPoints", &TrailRenderer::maxPoints, std::numeric_limits<int>::min(),
                      TrailRenderer::kMostPoints)
        .field("emitting", &TrailRenderer::emitting)
        .field("flat", &TrailRenderer::flat)
        .method("Detach", &TrailRenderer::Detach)
        .method("Clear", &TrailRenderer::Clear);
}

}  // namespace engine

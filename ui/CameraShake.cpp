/*
 * Turns the two shake events into a timed flag: a handler stores the resting local position,
 * raises canShake and schedules its fall, and onFrame scatters the object about that position
 * while the flag is up. Offsets are added to the stored position, not the current one, so they
 * never pile up.
 */
#include "ui/CameraShake.h"

#include "core/ZorEvents.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "ui/CameraMath.h"

void CameraShake::onCreate() {
    if (!camTransform) camTransform = &object();
}

void CameraShake::onEnable() {
    if (engine::SceneObject* shaken = camTransform.get())
        originalPos = shaken->transform().localPosition();
    ZorEvents::ShakeCameraBig.subscribe<&CameraShake::ShakeBig>(*this);
    ZorEvents::ShakeCameraSmall.subscribe<&CameraShake::ShakeSmall>(*this);
}

void CameraShake::onDisable() {
    ZorEvents::ShakeCameraBig.unsubscribe<&CameraShake::ShakeBig>(*this);
    ZorEvents::ShakeCameraSmall.unsubscribe<&CameraShake::ShakeSmall>(*this);
}

void CameraShake::ShakeBig(const Sender&) { beginShake(kBigShakeTime); }

void CameraShake::ShakeSmall(const Sender&) { beginShake(kSmallShakeTime); }

void CameraShake::beginShake(float seconds) {
    // A camera that has moved since it was enabled (the follow camera's) shakes
    // about where it stands now, not about where it stood back then.
    if (!canShake) {
        // In mid-shake the object stands at a random offset; storing that would shift the centre.
        if (engine::SceneObject* shaken = camTransform.get())
            originalPos = shaken->transform().localPosition();
    }
    canShake = true;
    // After a big shake at 0 s and a small one at 1.5 s, the stop due at 2 s ends both.
    callLater("StopShaking", seconds);
}

void CameraShake::onFrame() {
    if (!canShake) return;
    engine::SceneObject* shaken = camTransform.get();
    if (shaken == nullptr) return;
    shaken->transform().setLocalPosition(
        originalPos + camera_math::insideUnitSphere(world().random()) * shakeAmount);
}

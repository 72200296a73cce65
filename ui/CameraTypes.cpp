/*
 * Describes the camera components to the type registry, tying a text name to each C++ type and
 * further names to its public members. The texts are independent of the C++ identifiers: renaming
 * a member in code leaves its registered name as it was, and a newly added member stays unknown to
 * the registry until it gets an entry here.
 */
#include "ui/CameraTypes.h"

#include "engine/anim/StateBehaviour.h"
#include "engine/core/RegistryBuilder.h"
#include "ui/CameraAnimator.h"
#include "ui/CameraShake.h"
#include "ui/CarFollowCamera.h"
#include "ui/LoadAnimator.h"
#include "ui/SmoothFollow.h"
#include "ui/ZorAnimState.h"
#include "ui/carCamera.h"

void registerCameraTypes(engine::TypeRegistry& registry) {
    using engine::registerEnum;
    using engine::registerType;

    // The numbers in both enum lists are written out by hand, so a change to the enumerators has
    // to be repeated here.
    registerEnum<ExecuteAt>(registry, {{"Event", 0}, {"EnterState", 1}, {"ExitState", 2}});
    registerEnum<selectedAction>(registry, {{"None", 0},
                                            {"OnCameraScript", 1},
                                            {"PlaySingleShotSound", 2},
                                            {"PlayloopSound", 3},
                                            {"StopLoopSound", 4}});

    // onFirstFrame passes the text "lateSpeedChange" to callLater when the level has no
    // count-down, so the method's registered name must keep that spelling. carUserScript has no
    // entry because onFirstFrame looks the car up itself.
    registerType<CarFollowCamera>(registry, "CarFollowCamera")
        .field("targetCar", &CarFollowCamera::targetCar)
        .field("OffsetDistance", &CarFollowCamera::OffsetDistance)
        .field("TargetSpeed", &CarFollowCamera::TargetSpeed)
        .field("speed", &CarFollowCamera::speed)
        .field("currentRoation", &CarFollowCamera::currentRoation)
        .field("camRotation", &CarFollowCamera::camRotation)
        .field("rotationDamping", &CarFollowCamera::rotationDamping)
        .field("reachTargetSpeed", &CarFollowCamera::reachTargetSpeed)
        .method("ManualUpdate", &CarFollowCamera::ManualUpdate)
        .method("lateSpeedChange", &CarFollowCamera::lateSpeedChange);

    registerType<LoadAnimator>(registry, "LoadAnimator")
        .field("cameraAnimator", &LoadAnimator::cameraAnimator)
        .field("levelName", &LoadAnimator::levelName)
        .field("courseProgress", &LoadAnimator::courseProgress)
        .field("courseHeight", &LoadAnimator::courseHeight)
        .field("placeOnCourse", &LoadAnimator::placeOnCourse);

    // Cameraanim is not registered: onCreate overwrites it with the animator found on the
    // component's own object.
    registerType<CameraAnimator>(registry, "CameraAnimator");

    registerType<ZorAnimState>(registry, "ZorAnimState")
        .base<engine::StateBehaviour>(registry)
        .field("Occurance", &ZorAnimState::Occurance)
        .field("action", &ZorAnimState::action)
        .field("soundName", &ZorAnimState::soundName);

    // beginShake schedules "StopShaking" by this text, so the two spellings must agree. If
    // canShake is set from outside, the object shakes with no stop scheduled, until the stop of a
    // requested shake clears it.
    registerType<CameraShake>(registry, "CameraShake")
        .field("camTransform", &CameraShake::camTransform)
        .field("canShake", &CameraShake::canShake)
        .field("shakeAmount", &CameraShake::shakeAmount)
        .field("decreaseFactor", &CameraShake::decreaseFactor)
        .field("originalPos", &CameraShake::originalPos)
        .method("StopShaking", &CameraShake::StopShaking);

    registerType<carCamera>(registry, "carCamera")
        .field("target", &carCamera::target)
        .field("distance", &carCamera::distance)
        .field("height", &carCamera::height)
        .field("rotationDamping", &carCamera::rotationDamping)
        .field("heightDamping", &carCamera::heightDamping)
        .field("minimumHeight", &carCamera::minimumHeight)
        .field("maximumHeight", &carCamera::maximumHeight);

    // Five names match carCamera's, but they are bound to this class's own members, so the two
    // lists are edited separately.
    registerType<SmoothFollow>(registry, "SmoothFollow")
        .field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("heightDamping", &SmoothFollow::heightDamping);
}

/*
 * Enters the sharing, screenshot, swipe and display classes into the engine's type registry under
 * string names. Each chain starts from one class and adds the fields and methods that can then be
 * reached by name. The member pointers are checked by the compiler, while the strings beside them
 * are not.
 */
#include "ui/ShareTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "ui/ObjectDisableForLowerEnd.h"
#include "ui/QualityManager.h"
#include "ui/ZorResolutionManager.h"
#include "ui/ZorShare.h"
#include "ui/ZorSwipeControll.h"
#include "ui/takeScreenShot.h"

void registerShareTypes(engine::TypeRegistry& registry) {
    using engine::registerType;

    // ShareText has no entry here, so the registry offers just the two parameterless ways to
    // share.
    registerType<ZorShare>(registry, "ZorShare")
        .method("Share", &ZorShare::Share)
        .method("SharingImage", &ZorShare::SharingImage);

    registerType<takeScreenShot>(registry, "takeScreenShot")
        .field("resolution", &takeScreenShot::resolution);

    using Swipe = ZorSwipeControll;
    // The one setting, tSensitivity, is listed beside the detector's working state, which onFrame
    // and evaluate overwrite while a drag is tracked.
    registerType<Swipe>(registry, "ZorSwipeControll")
        .field("tSensitivity", &Swipe::tSensitivity)
        .field("swipe_Initial_X", &Swipe::swipe_Initial_X)
        .field("swipe_Initial_Y", &Swipe::swipe_Initial_Y)
        .field("swipe_Final_X", &Swipe::swipe_Final_X)
        .field("swipe_Final_Y", &Swipe::swipe_Final_Y)
        .field("toucheCount", &Swipe::toucheCount)
        .field("present_Input_X", &Swipe::present_Input_X)
        .field("present_Input_Y", &Swipe::present_Input_Y)
        .field("angle", &Swipe::angle)
        .field("swipe_Distance", &Swipe::swipe_Distance)
        .field("swipeDown", &Swipe::swipeDown)
        .field("swipeUp", &Swipe::swipeUp)
        .field("swipeRight", &Swipe::swipeRight)
        .field("swipeLeft", &Swipe::swipeLeft);

    // The first-frame setup overwrites width and height with the measured screen size.
    registerType<ZorResolutionManager>(registry, "ZorResolutionManager")
        .field("width", &ZorResolutionManager::width)
        .field("height", &ZorResolutionManager::height)
        .method("Reset", &ZorResolutionManager::Reset)
        .method("Half", &ZorResolutionManager::Half);

    registerType<QualityManager>(registry, "QualityManager")
        .field("effects", &QualityManager::effects);

    // Registered by name alone, with no field or method exposed.
    registerType<ObjectDisableForLowerEnd>(registry, "ObjectDisableForLowerEnd");
}

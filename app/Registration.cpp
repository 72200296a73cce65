/*
 * Fills a registry with the engine's component types and then the game's, one call per group, so a
 * normal run and the file check know the same types.
 */
#include "app/Registration.h"

#include "core/GameCoreTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CallList.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "level/LevelTypes.h"
#include "menus/MenuTypes.h"
#include "sdk/SdkTypes.h"
#include "ui/CameraTypes.h"
#include "ui/HudTypes.h"
#include "vehicle/CrashTypes.h"
#include "vehicle/VehicleTypes.h"

namespace app {

// Program calls this before it builds the World on the registry; validateFiles fills a registry of
// its own before checking files.
void registerAllTypes(engine::TypeRegistry& registry) {
    // Engine types first: game types may inherit from them.
    engine::registerCallListType(registry);
    engine::registerAudioTypes(registry);
    engine::registerRenderTypes(registry);
    engine::registerPhysicsTypes(registry);
    engine::registerUiTypes(registry);
    engine::registerAnimTypes(registry);
    // A new engine group belongs above this line, so that its types are there before a game type
    // inherits from them.
    registerGameCoreTypes(registry);
    registerVehicleTypes(registry);
    registerSdkTypes(registry);
    registerCrashTypes(registry);
    registerLevelTypes(registry);
    registerHudTypes(registry);
    registerCameraTypes(registry);
    registerMenuTypes(registry);
}

}  // namespace app

#include "app/Registration.h"

#include "core/GameCoreTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/CallList.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderTypes.h"

namespace app {

void registerAllTypes(engine::TypeRegistry& registry) {
    // Engine types first: game types may inherit from them.
    engine::registerCallListType(registry);
    engine::registerAudioTypes(registry);
    engine::registerRenderTypes(registry);
    registerGameCoreTypes(registry);
}

}  // namespace app

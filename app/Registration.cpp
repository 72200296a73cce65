#include "app/Registration.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/CallList.h"
#include "engine/core/Registry.h"

namespace app {

void registerAllTypes(engine::TypeRegistry& registry) {
    engine::registerCallListType(registry);
    engine::registerAudioTypes(registry);
}

}  // namespace app

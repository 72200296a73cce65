#include "vehicle/soundTest.h"

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

// Space is the gas pedal's neighbour: a player must never start the music by it.
void soundTest::onFrame() {
    const engine::Platform* platform = world().services().platform;
    if (platform == nullptr || !platform->developerKeys()) return;
    const engine::Input* input = world().services().input;
    if (input != nullptr && input->key(engine::Key::Space))
        ZorEvents::PlayLoopSound.raise("BG_MUSIC");
}

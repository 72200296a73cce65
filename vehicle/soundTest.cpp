#include "vehicle/soundTest.h"

#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

void soundTest::onFrame() {
    const engine::Input* input = world().services().input;
    if (input != nullptr && input->key(engine::Key::Space))
        ZorEvents::PlayLoopSound.raise("BG_MUSIC");
}

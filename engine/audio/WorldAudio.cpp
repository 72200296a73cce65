/*
 * Registers in the constructor and unregisters in the destructor through plain references, so the
 * world and the audio system must outlive this object.
 */
#include "engine/audio/WorldAudio.h"

#include "engine/core/World.h"

namespace engine {

WorldAudio::WorldAudio(World& owner, AudioSystem& system) : world(owner), audio(system) {
    world.services().audio = &audio;
    world.addSystem(*this);
}

WorldAudio::~WorldAudio() {
    world.removeSystem(*this);
    // Another system published in the meantime stays in place.
    if (world.services().audio == &audio) world.services().audio = nullptr;
}

void WorldAudio::frameEnd() { audio.renderSeconds(world.time().unscaledDelta); }

}  // namespace engine

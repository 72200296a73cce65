#pragma once
// Plugs an audio system into a world: publishes it as the world's audio service
// for the sources to find, and at the end of every frame advances sound by the
// frame's real time (sound goes on while the game is paused).

#include "engine/audio/AudioSystem.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class World;

class WorldAudio : public WorldSystem {
public:
    WorldAudio(World& world, AudioSystem& audio);
    ~WorldAudio() override;
    WorldAudio(const WorldAudio&) = delete;
    WorldAudio& operator=(const WorldAudio&) = delete;

    void frameEnd() override;

private:
    World& world;
    AudioSystem& audio;
};

}  // namespace engine

#pragma once
// Registers the audio components with the reflection registry, so scene files can
// hold them and the game can call their methods by name.

namespace engine {

class TypeRegistry;

// AudioSource: fields "clip" (clip name), "loop", "pitch", "volume",
// "autoplay", "positional" (ignored); methods "Play", "Stop".
void registerAudioTypes(TypeRegistry& registry);

}  // namespace engine

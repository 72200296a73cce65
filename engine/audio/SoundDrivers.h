#pragma once
// Which of the sound library's output back-ends may start. Opening any device, the
// memory mixer included, starts every back-end on the list, and some of them talk
// to a sound server that can make the open wait for ever (JACK after another
// program died holding its lock). The list is read once per process, at the
// library's first call, so it is fixed before that.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The back-ends a run needs: none that reaches a server for the memory mixer, the
// desktop's usual outputs for a window. `given` is what the user's environment
// asked for; a window keeps the outputs it names, never JACK, and never a list
// that would let the library add the rest by itself.
std::string soundDriversFor(bool memoryMixerOnly, std::optional<std::string_view> given);

// Puts soundDriversFor(...) in the environment, where the library reads it.
void limitSoundDrivers(bool memoryMixerOnly);

}  // namespace engine

#pragma once
// The play plane of the side-on game: the course runs along X in the plane z = 0 and
// the cars face along it.

#include "engine/core/Math.h"

// The rotation turned by the least angle that brings its forward back into the play
// plane: pitch and roll stay, any heading across the track goes.
engine::Quat facingAlongTheTrack(const engine::Quat& rotation);

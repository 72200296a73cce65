/*
 * Hands the delayed destruction to the world once, on the first frame.
 */
#include "vehicle/EffectLifetime.h"

#include "engine/core/World.h"

void EffectLifetime::onFirstFrame() { world().destroy(&object(), lifetime); }

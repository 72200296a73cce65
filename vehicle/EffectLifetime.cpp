#include "vehicle/EffectLifetime.h"

#include "engine/core/World.h"

void EffectLifetime::start() { world().destroy(&gameObject(), lifetime); }

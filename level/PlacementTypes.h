#pragma once
// Registers the object placement behaviours (holders, placers, generators and the
// one-off copier) for scene files.

#include "engine/core/Registry.h"

void registerPlacementTypes(engine::TypeRegistry& registry);

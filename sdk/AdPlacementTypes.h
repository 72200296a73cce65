#pragma once
// Registers the ad placements of the game's screens: the patch ad, the focus and
// reward controls, and the two video offers.

namespace engine {
class TypeRegistry;
}

void registerAdPlacementTypes(engine::TypeRegistry& registry);

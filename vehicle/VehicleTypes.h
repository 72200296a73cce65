#pragma once
// Registers the vehicle's behaviours, records and enumerations with the type registry.

namespace engine {
class TypeRegistry;
}

void registerVehicleTypes(engine::TypeRegistry& registry);

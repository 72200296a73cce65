#pragma once
// Registers the course's mechanisms: lifts, swinging containers, the railway
// crossing and the coin gate, spinning coins, followers and resetters.

namespace engine {
class TypeRegistry;
}

void registerMechanismTypes(engine::TypeRegistry& registry);

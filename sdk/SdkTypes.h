#pragma once
// Registers the SDK bridge's components, records and enumerations.

namespace engine {
class TypeRegistry;
}

void registerSdkTypes(engine::TypeRegistry& registry);

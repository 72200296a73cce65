#pragma once
// Registers the device-side utilities: sharing, the developer's screenshot key, the
// swipe detector and the display settings with their followers.

namespace engine {
class TypeRegistry;
}

void registerShareTypes(engine::TypeRegistry& registry);

#pragma once
// Registers the interface components (Canvas, Layout, Image, Text,
// Selectable, Button, AxisButton, EventSystem) with their scene-file fields and
// named methods.

namespace engine {

class TypeRegistry;

void registerUiTypes(TypeRegistry& registry);

}  // namespace engine

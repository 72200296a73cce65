#pragma once
// Registers the interface components (Canvas, RectTransform, Image, Text,
// Selectable, Button, AxisButton, EventSystem) with their scene-file fields and
// named methods.

namespace engine {

class TypeRegistry;

void registerUiTypes(TypeRegistry& registry);

}  // namespace engine

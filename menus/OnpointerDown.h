#pragma once
// An interface element that announces its presses and releases by its object's
// name on events of its own, with no drag test.

#include "core/GameEvent.h"
#include "engine/ui/Selectable.h"

class OnpointerDown : public engine::Selectable {
public:
    static inline constinit GameEvent buttonDown;
    static inline constinit GameEvent buttonUp;

    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
};

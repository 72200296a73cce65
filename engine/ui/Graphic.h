#pragma once
// Something an interface element draws (an Image or a Text). The colour is the
// designer's; the tint is set by a Selectable that targets this graphic (normal,
// pressed, disabled) and multiplies it. raycastTarget graphics catch the pointer:
// a press lands on the topmost one and goes to its nearest Selectable.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace engine {

class Interface;

class Graphic : public Behaviour {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // Records this graphic into `draw`, filling `area` (screen pixels); `scale` is
    // screen pixels per canvas unit.
    virtual void draw(Draw2D& draw, const Rect& area, float scale, Interface& ui) = 0;

    // Colour multiplier of the Selectable driving this graphic; white when none.
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    Color tinted() const {
        return Color{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
};

}  // namespace engine

/*
 * Binds names used in scene data to the C++ members and functions of the interface components.
 * Enum value names come first, then one chain per component listing its fields and methods. The
 * strings are separate from the C++ identifiers, so renaming a member leaves the scene name as it
 * was, while changing a string changes what scene files must say. State computed while running,
 * such as a Layout's screen rectangle or a Selectable's pressed flag, is not listed.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/RegistryBuilder.h"
#include "engine/ui/AxisButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine {

void registerUiTypes(TypeRegistry& registry) {
    registerEnum<FillMethod>(registry,
                             {{"none", 0}, {"horizontal", 1}, {"vertical", 2}, {"radial", 3}});
    // These numbers must equal the enumerators' values in TextAnchor. Text's alignment splits them
    // into row and column by dividing by three, so reordering would move labels: lowerLeft as 6
    // means bottom row, left column.
    registerEnum<TextAnchor>(registry, {{"upperLeft", 0},
                                        {"upperCenter", 1},
                                        {"upperRight", 2},
                                        {"middleLeft", 3},
                                        {"middleCenter", 4},
                                        {"middleRight", 5},
                                        {"lowerLeft", 6},
                                        {"lowerCenter", 7},
                                        {"lowerRight", 8}});

    registerType<Canvas>(registry, "Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("scaleFollowsHeight", &Canvas::scaleFollowsHeight)
        .field("scaleFollowsShorterSide", &Canvas::scaleFollowsShorterSide)
        .field("sortingOrder", &Canvas::sortingOrder);

    // The five fields are the inputs of placeIn; the rectangle set through setScreenRect is a
    // result of layout and stays out.
    registerType<Layout>(registry, "Layout")
        .field("anchorMin", &Layout::anchorMin)
        .field("anchorMax", &Layout::anchorMax)
        .field("pivot", &Layout::pivot)
        .field("offset", &Layout::offset)
        .field("size", &Layout::size);

    registerType<Image>(registry, "Image")
        .field<Color>("color", &Image::color)
        .field<bool>("raycastTarget", &Image::raycastTarget)
        .field("sprite", &Image::sprite)
        .field("substituteSprite", &Image::substituteSprite)
        .field("fillMethod", &Image::fillMethod)
        .field("fillAmount", &Image::fillAmount)
        .field("fillFromEnd", &Image::fillFromEnd)
        .field("rotation", &Image::rotation)
        .field("cornerRadius", &Image::cornerRadius)
        .field("preserveAspect", &Image::preserveAspect)
        .method("SetSprite", &Image::setSprite)
        .method("SetSubstituteSprite", &Image::setSubstituteSprite)
        .method("SetFillAmount", &Image::setFillAmount);

    // Text inherits color and raycastTarget, so &Text::color has the type of a pointer to a
    // base-class member. The field type is spelled out for those two, unlike for the members Text
    // declares itself.
    registerType<Text>(registry, "Text")
        .field<Color>("color", &Text::color)
        .field<bool>("raycastTarget", &Text::raycastTarget)
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("font", &Text::font)
        .method("SetText", &Text::setText);

    // The interactable field is bound to the data member itself, so writing through it does not
    // end a press in progress; the SetInteractable method does.
    registerType<Selectable>(registry, "Selectable")
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("selectedColor", &Selectable::selectedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .method("SetInteractable", &Selectable::setInteractable)
        .method("Select", &Selectable::select);

    // Only what Button adds is listed. Interactable, the target graphic and the tint colours are
    // named once, in the Selectable registration it gives as its base.
    registerType<Button>(registry, "Button")
        .base<Selectable>(registry)
        .field("onClick", &Button::onClick)
        .method("Click", &Button::click);

    // Takes Selectable as its base in the same way, so a field added to Selectable's chain need
    // not be repeated here.
    registerType<AxisButton>(registry, "AxisButton")
        .base<Selectable>(registry)
        .field("axisName", &AxisButton::axisName)
        .field("value", &AxisButton::value)
        .field("keys", &AxisButton::keys);

    registerType<EventSystem>(registry, "EventSystem")
        .field("firstSelected", &EventSystem::firstSelected)
        .field("drivingKeysMove", &EventSystem::drivingKeysMove);
}

}  // namespace engine

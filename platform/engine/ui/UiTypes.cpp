/*
 * Registers the UI component types in the registry passed in and binds a few of their member
 * functions to operation names. Those names are plain strings, separate from the C++ identifiers,
 * so renaming a method here does not change the name it is registered under.
 */
#include "platform/engine/ui/UiTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiJoystick.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiOutline.h"

namespace engine::ui {

void RegisterUiTypes(TypeRegistry& r) {
    r.Type<RectTransform>()
        .Op("SetScreenPosition", &RectTransform::SetScreenPosition)
        .Op("Stretch", &RectTransform::Stretch);
    r.Type<Canvas>();
    r.Type<CanvasGroup>();
    r.Type<Mask>();
    r.Type<Image>().Op("SetNativeSize", &Image::SetNativeSize);
    r.Type<Text>();
    r.Type<Button>().Op("Press", &Button::Press);
    r.Type<Outline>().Op("SetOn", &Outline::SetOn);
    r.Type<Joystick>().Op("Release", &Joystick::Release);
    r.Type<LayoutElement>();
    r.Type<VerticalLayoutGroup>();
    r.Type<HorizontalLayoutGroup>();
    r.Type<GridLayoutGroup>();
    r.Type<ContentSizeFitter>();
}

}  // namespace engine::ui

/*
 * Registers the widget components and the SpriteShape asset with the type registry it is handed.
 * Graphic and Selectable are entered ahead of the types that name them as base, and three of the
 * Selectable widgets also expose a setter as a named operation.
 */
#include "platform/ui/UiTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Draggable.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteShape.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchPad.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& types)
{
    types.AddComponent<Canvas>();
    types.AddComponent<RectTransform>();
    types.AddComponent<CanvasGroup>();
    types.AddComponent<Graphic>();
    types.AddComponent<Image>().Base<Graphic>();
    types.AddComponent<Text>().Base<Graphic>();
    types.AddComponent<Selectable>();
    types.AddComponent<Button>().Base<Selectable>();
    // The string is the operation's registered name and stands apart from the method: renaming
    // SetValue in code leaves it as it is, while changing the string changes what data has to ask
    // for.
    types.AddComponent<Slider>().Base<Selectable>().Operation("SetValue", &Slider::SetValue);
    types.AddComponent<Toggle>().Base<Selectable>().Operation("SetIsOn", &Toggle::SetIsOn);
    types.AddComponent<Dropdown>().Base<Selectable>().Operation("SetValue", &Dropdown::SetValue);
    types.AddComponent<ScrollRect>();
    types.AddComponent<Joystick>();
    types.AddComponent<TouchButton>();
    types.AddComponent<TouchPad>();
    types.AddComponent<Draggable>();
    types.AddComponent<EventTrigger>();
    // Entered through AddAsset, not AddComponent like the rest.
    types.AddAsset<SpriteShape>();
}

} // namespace engine

/*
 * Feeds drag movement to the named input axes, scaled by axisPerPixel: a 20 pixel drag at 0.1 adds
 * 2 to the axis.
 */
#include "platform/ui/TouchPad.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace engine {

void TouchPad::OnDrag(const PointerEventData& event)
{
    Input& input = Input::Ensure(world());
    if (!horizontalAxisName.empty())
        input.AddAxisDelta(horizontalAxisName, event.delta.x * axisPerPixel);
    if (!verticalAxisName.empty())
        input.AddAxisDelta(verticalAxisName, event.delta.y * axisPerPixel);
}

} // namespace engine

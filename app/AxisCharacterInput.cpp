/*
 * Reads both movement axes through one helper, which looks the input system up on every call and
 * gives 0 when the world has none.
 */
#include "AxisCharacterInput.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace slowfire {

float AxisCharacterInput::GetHorizontalMovementInput() { return Axis("Horizontal"); }

float AxisCharacterInput::GetVerticalMovementInput() { return Axis("Vertical"); }

float AxisCharacterInput::Axis(const char* name) const
{
    const engine::Input* input = world().GetSystem<engine::Input>();
    return input ? input->GetAxis(name) : 0.0f;
}

} // namespace slowfire

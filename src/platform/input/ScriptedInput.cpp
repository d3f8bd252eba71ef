/*
 * Forwards scripted touches, axes, buttons and pointer moves to the world's Input, adding it to
 * the world if absent. It keeps no state of its own, so a scripted press joins the same holder
 * count as one from any other source and needs its own release.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/input/Input.h"

namespace engine {

ScriptedInput::ScriptedInput(World& world) : input_(Input::Ensure(world)) {}

void ScriptedInput::TouchDown(int fingerId, Vector2 position) { input_.FingerDown(fingerId, position); }
void ScriptedInput::TouchMove(int fingerId, Vector2 position) { input_.FingerMove(fingerId, position); }
void ScriptedInput::TouchUp(int fingerId) { input_.FingerUp(fingerId); }
void ScriptedInput::TouchCancel(int fingerId) { input_.FingerCancel(fingerId); }

void ScriptedInput::SetAxis(std::string_view name, float value) { input_.SetAxis(name, value); }
void ScriptedInput::NudgeAxis(std::string_view name, float delta) { input_.AddAxisDelta(name, delta); }
void ScriptedInput::PressButton(std::string_view name) { input_.PressButton(name); }
void ScriptedInput::ReleaseButton(std::string_view name) { input_.ReleaseButton(name); }

void ScriptedInput::TapButton(std::string_view name)
{
    // The press must come first: a release with no holder is ignored, and the button would then
    // stay held.
    input_.PressButton(name);
    input_.ReleaseButton(name);
}

void ScriptedInput::PointerDown(Vector2 position)
{
    // The position goes in first, though both are sampled together at the next frame.
    input_.MouseMove(position);
    input_.MouseButtonDown(0);
}

void ScriptedInput::PointerMove(Vector2 position) { input_.MouseMove(position); }
void ScriptedInput::PointerUp() { input_.MouseButtonUp(0); }

} // namespace engine

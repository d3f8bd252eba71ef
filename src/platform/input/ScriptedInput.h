#pragma once
#include "platform/math/Vector2.h"

#include <string_view>

namespace engine {

class Input;
class World;

// The input source that tests and the autoplay bot drive frame by frame: what is fed
// before a World::Step is what that frame reads. Positions are screen pixels, origin at
// the bottom left.
class ScriptedInput {
public:
    explicit ScriptedInput(World& world);

    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId);
    void TouchCancel(int fingerId);

    void SetAxis(std::string_view name, float value);
    // Added to the axis on the next frame only, as a drag or mouse motion would.
    void NudgeAxis(std::string_view name, float delta);
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    // Press and release before one frame: down on that frame, up on the next.
    void TapButton(std::string_view name);

    // The primary pointer (mouse button 0) at a position.
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp();

    Input& input() const { return input_; }

private:
    Input& input_;
};

} // namespace engine

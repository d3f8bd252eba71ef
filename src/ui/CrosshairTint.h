#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"

#include <vector>

namespace engine {
class Graphic;
struct AnimationEvent;
}

namespace slowfire {

// Colours the crosshair by what it is locked on: the animation events "ShowTint" of the
// Animator or ClipPlayer beside it carry a state (0 nothing, 1 a head, 2 a body) in their
// integer, which picks that entry of 'colors' for every graphic of 'graphics'.
class CrosshairTint : public engine::Component {
public:
    std::vector<engine::Handle<engine::Graphic>> graphics;
    std::vector<engine::Color> colors; // by crosshair state

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("graphics", graphics);
        v.Field("colors", colors);
    }

    void OnEnable() override;
    void OnDisable() override;

    // A state without a colour leaves the graphics as they are.
    void ShowTint(int state);

private:
    void OnTintEvent(const engine::AnimationEvent& event);
};

} // namespace slowfire

#pragma once
#include "platform/core/Component.h"
#include "platform/gfx/DrawList.h"

namespace slowfire {

// A primitive drawn at its object's pose and scale, for the code-built range until scenes
// carry the engine's renderers.
class ShapeView final : public engine::Component {
public:
    engine::DrawShape shape = engine::DrawShape::Box;
    engine::Color color = engine::Color::white();
    engine::Color emission = engine::Color::black();
};

} // namespace slowfire

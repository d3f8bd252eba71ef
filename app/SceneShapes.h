#pragma once
#include "platform/gfx/DrawList.h"

#include <string_view>

namespace engine {
class GameObject;
class Transform;
class World;
}

namespace slowfire {

// Adds an object drawn as one primitive: 'position' and 'scale' in metres, local to 'parent'.
engine::GameObject* AddShape(engine::World& world, std::string_view name, engine::DrawShape shape,
                             engine::Vector3 position, engine::Vector3 scale, engine::Color color,
                             engine::Color emission = engine::Color::black(), engine::Transform* parent = nullptr);

} // namespace slowfire

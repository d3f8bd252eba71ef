/*
 * Builds one scene object per call: created in the world, optionally parented, posed, and given a
 * ShapeView that carries the shape and colours.
 */
#include "SceneShapes.h"

#include "ShapeView.h"
#include "platform/core/World.h"

namespace slowfire {

engine::GameObject* AddShape(engine::World& world, std::string_view name, engine::DrawShape shape,
                             engine::Vector3 position, engine::Vector3 scale, engine::Color color,
                             engine::Color emission, engine::Transform* parent)
{
    engine::GameObject* object = world.CreateGameObject(name);
    if (parent)
        object->transform().SetParent(parent, false);
    // Set after the parenting, so both values count in the parent's space.
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(scale);
    auto* view = object->AddComponent<ShapeView>();
    view->shape = shape;
    view->color = color;
    view->emission = emission;
    return object;
}

} // namespace slowfire

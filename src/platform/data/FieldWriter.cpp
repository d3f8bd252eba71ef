/*
 * Holds the value conversions behind FieldWriter: number groups become arrays, and references
 * become names or paths, with null for an empty object, asset or template.
 */
#include "platform/data/FieldWriter.h"

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SpriteRef.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
namespace field_writing {

namespace {
JsonValue Floats(std::initializer_list<float> values)
{
    JsonValue array = JsonValue::Array();
    for (float v : values)
        array.Append(JsonValue(v));
    return array;
}

// A component stands for the object it sits on, so both kinds of reference are written as an
// object's path. Null, or any other Object, gives null.
const GameObject* OwnerOf(const Object* object)
{
    if (const auto* component = dynamic_cast<const Component*>(object))
        return &component->gameObject();
    return dynamic_cast<const GameObject*>(object);
}
} // namespace

JsonValue WriteVector2(const Vector2& value) { return Floats({value.x, value.y}); }
JsonValue WriteVector3(const Vector3& value) { return Floats({value.x, value.y, value.z}); }

JsonValue WriteQuaternion(const Quaternion& value)
{
    // Written as degrees in x, y, z order, the three numbers ReadQuaternion passes to
    // Quaternion::Euler.
    const Vector3 degrees = value.eulerAngles();
    return Floats({degrees.x, degrees.y, degrees.z});
}

JsonValue WriteColor(const Color& value) { return Floats({value.r, value.g, value.b, value.a}); }
JsonValue WriteSprite(const SpriteRef& value) { return JsonValue(value.name); }

JsonValue WriteObjectPath(const Object* object)
{
    const GameObject* owner = OwnerOf(object);
    if (!owner)
        return JsonValue();
    std::string path = owner->name();
    // Walks up to the root and puts each parent's name in front: Muzzle becomes Gun/Muzzle, then
    // Player/Gun/Muzzle.
    for (const Transform* t = owner->transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return JsonValue(path);
}

JsonValue WriteAsset(const Asset* asset) { return asset ? JsonValue(asset->name()) : JsonValue(); }
JsonValue WriteTemplate(const Template* value) { return value ? JsonValue(value->name) : JsonValue(); }

} // namespace field_writing
} // namespace engine

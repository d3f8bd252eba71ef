#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
struct Vector3;
}

namespace slowfire {

// A prop that breaks when shot. So far it removes its intact object; the pieces, their push
// and the sound come with the world props.
class Destructible : public engine::Component {
public:
    engine::Handle<engine::GameObject> initialObject; // the intact prop

    bool isDestroyed = false;

    void DestroyObject(const engine::Vector3& bulletPosition, float bulletForce);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("initialObject", initialObject);
    }
};

} // namespace slowfire

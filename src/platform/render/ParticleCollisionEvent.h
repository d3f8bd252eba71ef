#pragma once
#include "platform/math/Vector3.h"

namespace engine {

class GameObject;

// Where a particle struck something, as the collision query reports it.
struct ParticleCollisionEvent {
    Vector3 intersection;
    Vector3 normal;
    Vector3 velocity;
    GameObject* other = nullptr;
};

} // namespace engine

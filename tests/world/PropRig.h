#pragma once
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}

namespace slowfire {
class Projectile;
}

namespace testing_support {

// A world with physics and the helpers the prop tests share: boxes, free pieces and real
// bullets fired along +z.
class PropRig {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kPropLayer = 13; // what bullets break
    static constexpr int kBodyLayer = 9;
    static constexpr int kPlayerLayer = 14;

    PropRig();

    engine::GameObject* AddBox(const char* name, const engine::Vector3& position, const engine::Vector3& size,
                               int layer = 0, engine::Transform* parent = nullptr);
    // A dynamic box without gravity, to watch the push it gets.
    engine::Rigidbody* AddPiece(const char* name, const engine::Vector3& position, engine::Transform* parent,
                                int layer = 0);
    // A kinematic ball moved by its transform.
    engine::GameObject* AddBall(const char* name, const engine::Vector3& position, int layer);
    // A bullet leaving 'from' along +z this frame.
    slowfire::Projectile* Fire(const engine::Vector3& from, float damage = 25.0f, float forceMultiplier = 1.0f);

    engine::World world;
    engine::LogCapture log;
};

} // namespace testing_support

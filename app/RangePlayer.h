#pragma once
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class World;
}

namespace slowfire {

// The range's own player, until the game's player rig is in the game scene: a walker body
// tagged "Player" (capsule mover, walker controller fed by the virtual axes, look by the
// mouse axes), its eyes ("Main Camera", the main camera and the audio listener) and a gun
// held in view.
class RangePlayer {
public:
    static constexpr float kEyeHeight = 1.7f;
    static constexpr int kPlayerLayer = 14;

    static engine::GameObject* Build(engine::World& world, const engine::Vector3& feet, engine::Material& gunMetal,
                                     engine::Material& sight);
};

} // namespace slowfire

#pragma once
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class Material;
class World;
struct Template;
}

namespace slowfire {

class PlayerPerks;
class WeaponLevelStats;

// The range's own player, until the game's player rig is in the game scene: a walker body
// tagged "Player" (capsule mover, walker controller fed by the virtual axes, look by the
// mouse axes), its eyes ("Main Camera", the main camera and the audio listener), and under
// them the weapon holder with an assault rifle that fires pooled bullets on "Fire".
class RangePlayer {
public:
    static constexpr float kEyeHeight = 1.7f;
    static constexpr int kPlayerLayer = 14;
    static constexpr int kBulletsInPool = 48;

    // What the range owns for the player: looks, the bullet and the gun's statistics.
    struct Kit {
        engine::Material& gunMetal;
        engine::Material& sight;
        const engine::Template& bullet;
        WeaponLevelStats& level;
        PlayerPerks& perks;
    };

    static engine::GameObject* Build(engine::World& world, const engine::Vector3& feet, const Kit& kit);
};

} // namespace slowfire

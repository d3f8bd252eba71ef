#pragma once
#include "platform/core/Event.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

#include <array>
#include <string_view>

namespace engine {
class Collider;
class PhysicsWorld;
}

namespace slowfire {

class HealthObject;
class Projectile;

// The blast shared by explosive bullets, grenades and air strikes, at one centre: everything
// with health whose collider lies within maxSplashDamageRadius takes the full damage and push
// inside explosionRadius and a linear falloff beyond, once per health object however many of
// its colliders are in reach, if the blast reaches it; glass shatters and props break. It
// shows no damage numbers and reports no hits.
// Cost: one sphere overlap and a ray per collider in reach, nothing allocated.
struct Explosion {
    enum class Source { Bullet, Grenade, AirStrike };
    struct Falloff {
        float damage;
        float force;
    };

    Source source = Source::Bullet;
    engine::Vector3 centre;
    // The surface the blast sits on, zero in the air: rays leave from just off it, so the
    // surface itself never hides what the blast reaches.
    engine::Vector3 surfaceNormal;
    float damage = 0.0f;
    float forceMultiplier = 0.0f;
    float explosionRadius = 5.0f;
    float maxSplashDamageRadius = 25.0f;
    engine::LayerMask reachMask;          // the colliders it collects
    engine::LayerMask explosiveLayerMask; // what blocks it (a grenade's rays see these only)
    std::array<int, 3> skippedLayers{-1, -1, -1}; // colliders left out (shields, heads)
    std::string_view glassTag;                   // empty: glass is not shattered
    int playerLayer = 14;
    engine::Event<engine::Vector3>* onPlayerHit = nullptr; // raised with originPos for the player
    engine::Vector3 originPos;

    // The blast of a bullet (explosive or grenade) where it stands: its damage, push, masks and
    // glass, leaving out shields and heads.
    static Explosion OfBullet(const Projectile& bullet, Source source, float explosionRadius,
                              float maxSplashDamageRadius, engine::LayerMask explosiveLayerMask);

    // Damage and push at 'distance' from the centre: a negative falloff deals 1 and pushes
    // not at all (it would pull), and no outer radius leaves no outer zone.
    Falloff At(float distance) const;
    // Returns how many health objects took damage.
    int Apply(engine::PhysicsWorld& physics) const;

private:
    struct Reach;
    bool Skips(int layer) const;
    bool Damage(engine::PhysicsWorld& physics, engine::Collider& collider, HealthObject& target) const;
    bool Reaches(engine::PhysicsWorld& physics, const engine::Collider& collider, float distance,
                 engine::Vector3& pushPoint) const;
    void Break(engine::Collider& collider) const;
    engine::Vector3 RayOrigin() const;
};

} // namespace slowfire

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/LayerMask.h"
#include "signals/BossMeleeAttacksSignals.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace slowfire {

class EnemyHealth;

// A boss's blow, called by its animation events: everything with health inside the sphere
// round pointOfImpact on hitMask takes meleeDamage once (the boss itself never), and a hit on
// the player raises OnPlayerHit with where the boss stands as it strikes.
class BossMeleeAttacks : public engine::Component, public BossMeleeAttacksSignals {
public:
    float meleeDamage = 20.0f;
    float meleeForce = 20.0f; // force multiplier passed with the damage
    std::string meleeSound;
    engine::Handle<engine::AudioSource> meleeSoundSource;
    engine::Handle<engine::GameObject> pointOfImpact; // centre of the blow; the boss when unset
    float radiusOfImpact = 1.5f;                      // metres
    engine::Handle<EnemyHealth> bossHealthInfo;       // the boss's own health
    engine::LayerMask hitMask = engine::LayerMask::DefaultRaycastLayers();
    int playerLayer = 14;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("meleeDamage", meleeDamage);
        v.Field("meleeForce", meleeForce);
        v.Field("meleeSound", meleeSound);
        v.Field("meleeSoundSource", meleeSoundSource);
        v.Field("pointOfImpact", pointOfImpact);
        v.Field("radiusOfImpact", radiusOfImpact);
        v.Field("bossHealthInfo", bossHealthInfo);
        v.Field("hitMask", hitMask.value);
        v.Field("playerLayer", playerLayer);
    }

    // One blow.
    void ScanForHits();
};

} // namespace slowfire

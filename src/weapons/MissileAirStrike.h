#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/math/Vector3.h"
#include "platform/physics/LayerMask.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class ParticleEffect;
struct ParticleCollisionEvent;
}

namespace slowfire {

// Missiles from the sky: every collision of a particle of particleScript (on this object or
// below it) is an explosion at the point struck, sounded on the next of its audio sources,
// moved there, and shown by the world-pool effect blastEffect. Damage to the player comes
// from where the strike is launched.
class MissileAirStrike : public engine::Component {
public:
    float damage = 1.0f;
    float forceMultiplier = 50.0f;
    float explosionRadius = 5.0f;
    float maxSplashDamageRadius = 25.0f;
    engine::LayerMask explosiveLayerMask;
    engine::Handle<engine::ParticleEffect> particleScript;
    std::string soundName;
    std::vector<engine::Handle<engine::AudioSource>> sources;
    int sourceIndex = 0;
    int playerLayer = 14;
    int blastEffect = -1; // world-pool index of the blast shown at an impact; -1 none
    engine::Vector3 originPos;

    static inline engine::Event<engine::Vector3> OnPlayerHit;

    void OnEnable() override;

    void OnMissileCollision(engine::ParticleEffect& missiles, const engine::ParticleCollisionEvent& impact);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("damage", damage);
        v.Field("forceMultiplier", forceMultiplier);
        v.Field("explosionRadius", explosionRadius);
        v.Field("maxSplashDamageRadius", maxSplashDamageRadius);
        v.Field("explosiveLayerMask", explosiveLayerMask.value);
        v.Field("particleScript", particleScript);
        v.Field("soundName", soundName);
        v.Field("sources", sources);
        v.Field("playerLayer", playerLayer);
        v.Field("blastEffect", blastEffect);
    }

private:
    void Sound(const engine::Vector3& point);
    void ShowBlast(const engine::Vector3& point, const engine::Vector3& normal);

    engine::Subscriptions subs_{*this};
};

} // namespace slowfire

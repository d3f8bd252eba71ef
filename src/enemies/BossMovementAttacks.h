#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class AudioSource;
class ParticleEffect;
}

namespace slowfire {

// The sound and dust of a boss's dash, called by its animation events.
class BossMovementAttacks : public engine::Component {
public:
    std::string dashSound;
    engine::Handle<engine::AudioSource> dashSoundSource;
    engine::Handle<engine::ParticleEffect> dashParticle;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("dashSound", dashSound);
        v.Field("dashSoundSource", dashSoundSource);
        v.Field("dashParticle", dashParticle);
    }

    void DashEffect();
};

} // namespace slowfire

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class AudioSource;
class ParticleEffect;
}

namespace slowfire {

// The flare and radio call of a boss calling air support, called by its animation events.
class BossCallAirSupport : public engine::Component {
public:
    engine::Handle<engine::ParticleEffect> particle;
    std::string soundName;
    engine::Handle<engine::AudioSource> source;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("particle", particle);
        v.Field("soundName", soundName);
        v.Field("source", source);
    }

    void CallAirSupport();
};

} // namespace slowfire

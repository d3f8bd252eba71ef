#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class AudioSource;
}

namespace slowfire {

// A world effect or marker handed out by a pool: each time it comes out it sounds its
// catalogue sound (its particle effects play on their own), and it goes back to the pool by
// itself lifeTime seconds later (scaled, or real with useUnscaledTime).
class PooledEffect : public engine::Component {
public:
    float lifeTime = 2.0f;
    bool useUnscaledTime = false;
    std::string soundName; // "" = none
    engine::Handle<engine::AudioSource> audioSource;

    void OnEnable() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("lifeTime", lifeTime);
        v.Field("useUnscaledTime", useUnscaledTime);
        v.Field("soundName", soundName);
        v.Field("audioSource", audioSource);
    }

private:
    engine::Coroutine ReturnToPool();
};

} // namespace slowfire

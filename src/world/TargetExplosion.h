#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class AudioClip;
class AudioSource;
}

namespace slowfire {

// The broken target: flings its fragments from its centre with a random strength, then
// clears them away.
class TargetExplosion : public engine::Component {
public:
    float minForce = 0.0f;
    float maxForce = 0.0f;
    float radius = 1.0f;
    float destroyDelay = 2.0f; // seconds of scaled time before the fragments go
    engine::AudioClip* glassSound = nullptr;
    std::string glassSoundName; // designer data names the clip; looked up at creation

    engine::Handle<engine::AudioSource> audioSource; // on the same object, taken at creation

    void Awake() override;
    void Explode();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("minForce", minForce);
        v.Field("maxForce", maxForce);
        v.Field("radius", radius);
        v.Field("destroyDelay", destroyDelay);
        v.Field("glassSound", glassSoundName);
    }

private:
    void Fling(engine::GameObject& fragment);
};

} // namespace slowfire

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class AudioSource;
class GameObject;
class ParticleEffect;
}

namespace slowfire {

class CustomWalkerController;

// What the walker's movement looks and sounds like: footsteps and dust while it walks on
// the ground, the falling effect while its momentum points down. Every frame; footsteps
// stop in a pause.
class CharacterAwareness : public engine::Component {
public:
    engine::Handle<CustomWalkerController> customWalkerController;
    engine::Handle<engine::GameObject> fallparticle; // shown while falling
    engine::Handle<engine::ParticleEffect> footstepParticle;
    std::string footstepSound; // name in the sound catalogue; empty: silent
    engine::Handle<engine::AudioSource> audioSource;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("customWalkerController", customWalkerController);
        v.Field("fallparticle", fallparticle);
        v.Field("footstepParticle", footstepParticle);
        v.Field("footstepSound", footstepSound);
        v.Field("audioSource", audioSource);
    }

    void Update() override;

private:
    void ShowFalling(const CustomWalkerController& walker);
    bool IsWalking(const CustomWalkerController& walker) const;
    void PlayFootsteps();
    void StopFootsteps();
};

} // namespace slowfire

#pragma once
#include "core/GameController.h"
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class AudioSource;
class Collider;
class GameObject;
class ParticleEffect;
}

namespace slowfire {

// The field around the player that catches enemy bullets when the bullet-stop ability fires.
// It works for 'duration' real seconds whatever the time scale, scanning eight times a second
// (with the default duration) for bullets within 'range'.
// Cost: one sphere overlap per scan into a fixed buffer, nothing allocated.
class BulletStopAbility : public engine::Component {
public:
    float duration = 5.0f; // real seconds the field works
    float range = 25.0f;   // field radius
    int bulletLayer = 16;  // layer of the bullets it catches
    uint32_t layer = 0;    // mask of the layers searched; none by default
    int bulletStopParticleIndex = WorldItem::BulletStop; // world-pool index of the stop effect
    std::string bulletStoppedSound;
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::ParticleEffect> bulletStopField; // the visible field

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("duration", duration);
        v.Field("range", range);
        v.Field("bulletLayer", bulletLayer);
        v.Field("layer", layer);
        v.Field("bulletStopParticleIndex", bulletStopParticleIndex);
        v.Field("bulletStoppedSound", bulletStoppedSound);
        v.Field("audioSource", audioSource);
        v.Field("bulletStopField", bulletStopField);
    }

    void Start() override;

    bool FieldIsOpen() const { return field_.IsRunning(); }

    // A bullet was caught; every bullet answers and stops if it is 'target'.
    static inline engine::Event<engine::GameObject*> OnBulletHit;

    static constexpr int kMaxCollidersPerScan = 256;

private:
    void Activate();
    engine::Coroutine Field();
    void Scan();
    void Catch(engine::GameObject& bullet);
    void PlaceStopEffect(const engine::GameObject& bullet);
    engine::Vector3 FieldCentre() const;

    engine::CoroutineHandle field_;
    std::array<engine::Collider*, kMaxCollidersPerScan> found_{};
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

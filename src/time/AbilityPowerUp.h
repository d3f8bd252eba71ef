#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class AudioSource;
class GameObject;
}

namespace slowfire {

// The pickup that grants the bullet-stop ability: the player entering its trigger takes it,
// with a sound, a screen flash and the HUD icon; then the pickup is removed.
class AbilityPowerUp : public engine::Component {
public:
    std::string playerTag;
    std::string pickupSound;
    std::string tutoText;  // the message shown on pickup
    int profileIndex = 3;  // screen-flash look
    float duration = 1.0f; // real seconds of the flash
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::GameObject> parent; // removed on pickup

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerTag", playerTag);
        v.Field("pickupSound", pickupSound);
        v.Field("tutoText", tutoText);
        v.Field("profileIndex", profileIndex);
        v.Field("duration", duration);
        v.Field("audioSource", audioSource);
        v.Field("parent", parent);
    }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlayPickupSound();
};

} // namespace slowfire

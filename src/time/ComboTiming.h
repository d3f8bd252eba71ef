#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <string>

namespace engine {
class AudioSource;
class GameObject;
class ParticleEffect;
}

namespace slowfire {

class GunItem;

// The timing challenge of a gun, opened when the player completes its hit-location
// pattern: after a start cue, a press of fire during the wait (waitTime real seconds) fails,
// and the first press in the window that follows (fireWindow real seconds) succeeds, which
// puts this gun in combo mode and fires its combo shot until the window closes. Its events
// name the gun they belong to, so the two guns of an akimbo pair each answer only their own.
class ComboTiming : public engine::Component {
public:
    engine::Handle<GunItem> itemStatus;
    float waitTime = 0.5f;   // real seconds during which a press is too early
    float fireWindow = 1.0f; // real seconds of the window that follows
    engine::Handle<engine::ParticleEffect> start;
    engine::Handle<engine::ParticleEffect> success;
    engine::Handle<engine::ParticleEffect> failed;
    std::string startSound = "combo-start";
    std::string successSound = "combo-success";
    std::string failedSound = "combo-failed";
    float delay = 0.0f; // seconds before the success sound
    engine::Handle<engine::AudioSource> audioSource;

    bool waitWindowStatus = false;
    bool fireWindowStatus = false;
    bool checkOnce = false; // a press has been judged in this challenge
    bool isCurrentWeapon = false;

    // Each with the scene object of the gun whose challenge it is.
    static inline engine::Event<const engine::GameObject&> OnStart;
    static inline engine::Event<const engine::GameObject&> OnSuccess; // fire pressed inside the window
    static inline engine::Event<const engine::GameObject&> OnEnd;     // the challenge is over

    void OnEnable() override;
    void OnDisable() override;

    void UpdateStatus();
    // The pattern was completed: a new challenge, unless one is still running.
    void StartChallenge();
    void CheckPress();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("itemStatus", itemStatus);
        v.Field("waitTime", waitTime);
        v.Field("fireWindow", fireWindow);
        v.Field("start", start);
        v.Field("success", success);
        v.Field("failed", failed);
        v.Field("startSound", startSound);
        v.Field("successSound", successSound);
        v.Field("failedSound", failedSound);
        v.Field("delay", delay);
        v.Field("audioSource", audioSource);
    }

private:
    engine::Coroutine Challenge();
    void Fail();
    void Succeed();
    void PlaySound(const std::string& name, float delaySeconds = 0.0f);

    engine::CoroutineHandle challenge_; // the wait, then the window
    engine::Subscriptions subs_{*this};
    engine::Subscriptions pressCheck_{*this}; // only while a challenge listens for the press
};

} // namespace slowfire

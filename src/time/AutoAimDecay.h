#pragma once
#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class AudioSource;
}

namespace slowfire {

class FloatVariable;

// The strength of the auto-aim: a multiplier on the held gun's efficiency that starts
// boosted when a gun is taken up, decays by 0.02 every decayRate real seconds down to
// targetState, is boosted again by a combo burst (and resumes after it) and set high on
// going akimbo. It writes the product into autoAimAmmount, which the crosshair reads.
class AutoAimDecay : public engine::Component {
public:
    FloatVariable* autoAimAmmount = nullptr;
    float defaultAutoAimAmmount = 1.0f; // the gun's efficiency when decay starts
    float current = 1.0f;               // the multiplier
    float defaultState = 1.0f;
    float buffState = 1.75f;
    float akimboState = 6.0f;
    float targetState = 0.4f;
    float decayRate = 0.75f; // real seconds per step
    engine::Handle<engine::AudioSource> audioSource; // plays at the first step of each decay
    bool firstTick = false;

    static inline engine::Event<> onDecayTick;
    static inline engine::Event<> onCombo;

    void OnEnable() override;
    void Start() override;

    // A newly held gun wrote its efficiency: the decay starts over from at least the boost.
    void StartDecay();
    void ComboBoost();
    // After a combo burst, from where the multiplier stands.
    void ResumeDecay();
    void AkimboBoost();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("autoAimAmmount", autoAimAmmount);
        v.Field("defaultState", defaultState);
        v.Field("buffState", buffState);
        v.Field("akimboState", akimboState);
        v.Field("targetState", targetState);
        v.Field("decayRate", decayRate);
        v.Field("audioSource", audioSource);
    }

private:
    void StopDecay();
    void RunDecay();
    engine::Coroutine Decay();
    void Publish();

    engine::CoroutineHandle decay_;
    engine::Subscriptions subs_{*this};
};

} // namespace slowfire

#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Event.h"
#include "platform/core/Subscriptions.h"
#include "signals/ScreenColorEffectSignals.h"

namespace slowfire {

// Entry point of the full-screen colour flashes (damage, pickups, the ability): each call
// replaces a running flash. The fade itself is PostProcessManager's.
class ScreenColorEffect : public SingleInstance<ScreenColorEffect>, public ScreenColorEffectSignals {
public:
    // The first instance also answers the requests of the subsystems below time.
    void Awake() override;
    // Flashes look 'profileIndex' for 'durationParam' real seconds.
    void ScreenEffect(int profileIndex, float durationParam);

    static inline engine::Event<int, int, float> OnTransition; // from, to, duration
    static inline engine::Event<int> OnCancelTransition;       // from

    template <class Visitor>
    void Reflect(Visitor&)
    {
    }

private:
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

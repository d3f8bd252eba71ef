/*
 * Turns each flash request into two events for the fader.
 */
#include "time/ScreenColorEffect.h"

namespace slowfire {

namespace {
constexpr int kNormalLook = 0;
}

void ScreenColorEffect::Awake()
{
    if (ClaimInstance())
        lifetime_.Add(OnScreenEffectRequest, this, &ScreenColorEffect::ScreenEffect);
}

void ScreenColorEffect::ScreenEffect(int profileIndex, float durationParam)
{
    // The cancel must go first: PostProcessManager ignores a transition while a fade runs.
    OnCancelTransition.Raise(profileIndex);
    OnTransition.Raise(kNormalLook, profileIndex, durationParam);
}

} // namespace slowfire

#include "time/ScreenColorEffect.h"

namespace slowfire {

namespace {
constexpr int kNormalLook = 0;
}

void ScreenColorEffect::ScreenEffect(int profileIndex, float durationParam)
{
    OnCancelTransition.Raise(profileIndex);
    OnTransition.Raise(kNormalLook, profileIndex, durationParam);
}

} // namespace slowfire

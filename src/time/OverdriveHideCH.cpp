/*
 * Answers HoldOverdrive's events with crosshair clips, one for the press and one for the return to
 * idle.
 */
#include "time/OverdriveHideCH.h"

#include "core/IntVariable.h"
#include "platform/animation/ClipPlayer.h"
#include "time/HoldOverdrive.h"

namespace slowfire {

namespace {
constexpr const char* kHoldClip = "OnActOverdrive";
constexpr const char* kIdleClip = "ToIdleOuterCrosshair";
}

void OverdriveHideCH::Start()
{
    lifetime_.Add(HoldOverdrive::OnHoldTimeUpdate, this, &OverdriveHideCH::PlayHoldStateChange);
    lifetime_.Add(HoldOverdrive::OnHoldStart, this, &OverdriveHideCH::PlayHoldStart);
}

void OverdriveHideCH::PlayHoldStart()
{
    PlayClip(kHoldClip);
}

void OverdriveHideCH::PlayHoldStateChange()
{
    // The event comes both when the hold time is reached (state 1) and on release (state 0); only
    // the release leads back to idle.
    if (overdriveState && overdriveState->RuntimeValue == 0)
        PlayClip(kIdleClip);
}

void OverdriveHideCH::PlayClip(const char* clipName)
{
    if (engine::ClipPlayer* player = animations.Get())
        player->Play(clipName);
}

} // namespace slowfire

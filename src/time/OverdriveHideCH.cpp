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
    HoldOverdrive::OnHoldTimeUpdate.Add(this, &OverdriveHideCH::PlayHoldStateChange);
    HoldOverdrive::OnHoldStart.Add(this, &OverdriveHideCH::PlayHoldStart);
}

void OverdriveHideCH::OnDestroy()
{
    HoldOverdrive::OnHoldTimeUpdate.Remove(this, &OverdriveHideCH::PlayHoldStateChange);
    HoldOverdrive::OnHoldStart.Remove(this, &OverdriveHideCH::PlayHoldStart);
}

void OverdriveHideCH::PlayHoldStart()
{
    PlayClip(kHoldClip);
}

void OverdriveHideCH::PlayHoldStateChange()
{
    if (overdriveState && overdriveState->RuntimeValue == 0)
        PlayClip(kIdleClip);
}

void OverdriveHideCH::PlayClip(const char* clipName)
{
    if (engine::ClipPlayer* player = animations.Get())
        player->Play(clipName);
}

} // namespace slowfire

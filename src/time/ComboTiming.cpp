#include "time/ComboTiming.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEffect.h"
#include "player/TouchInputManager.h"
#include "signals/WeaponManagerSignals.h"
#include "time/GunItem.h"
#include "time/LocationHitManager.h"

namespace slowfire {

namespace {

void Play(engine::ParticleEffect* effect)
{
    if (effect)
        effect->Play();
}

} // namespace

void ComboTiming::OnEnable()
{
    subs_.Add(WeaponManagerSignals::OnPickupWeapon, this, &ComboTiming::UpdateStatus);
    subs_.Add(WeaponManagerSignals::OnLoadoutEquiped, this, &ComboTiming::UpdateStatus);
    subs_.Add(LocationHitManager::OnSuccess, this, &ComboTiming::StartChallenge);
    UpdateStatus();
}

// A gun put away in the window would otherwise stay in combo mode.
void ComboTiming::OnDisable()
{
    isCurrentWeapon = false;
    if (!challenge_.IsRunning())
        return;
    StopCoroutine(challenge_);
    pressCheck_.RemoveAll();
    waitWindowStatus = false;
    fireWindowStatus = false;
    OnEnd.Raise(gameObject());
}

void ComboTiming::UpdateStatus()
{
    const GunItem* item = itemStatus.Get();
    if (item)
        isCurrentWeapon = !item->onGround() && isActiveAndEnabled();
}

// Two overlapping challenges would share the window flags and the first one's end would cut
// the second's window short: the pattern completed again meanwhile is not a new challenge.
void ComboTiming::StartChallenge()
{
    if (!isCurrentWeapon || challenge_.IsRunning())
        return;
    checkOnce = false;
    OnStart.Raise(gameObject());
    Play(start.Get());
    PlaySound(startSound);
    challenge_ = StartCoroutine(Challenge());
}

engine::Coroutine ComboTiming::Challenge()
{
    waitWindowStatus = true;
    pressCheck_.Add(TouchInputManager::OnFireInputPress, this, &ComboTiming::CheckPress);
    co_await engine::WaitForSecondsRealtime{waitTime};
    waitWindowStatus = false;
    fireWindowStatus = true;
    co_await engine::WaitForSecondsRealtime{fireWindow};
    pressCheck_.RemoveAll();
    fireWindowStatus = false;
    OnEnd.Raise(gameObject());
}

void ComboTiming::CheckPress()
{
    if (!isCurrentWeapon || checkOnce)
        return;
    checkOnce = true;
    if (waitWindowStatus)
        Fail();
    else if (fireWindowStatus)
        Succeed();
}

// Too early: the routine goes on, so the closing window raises OnEnd a second time.
void ComboTiming::Fail()
{
    Play(failed.Get());
    if (engine::ParticleEffect* cue = start.Get())
        cue->StopAndClear();
    PlaySound(failedSound);
    pressCheck_.RemoveAll();
    fireWindowStatus = false;
    OnEnd.Raise(gameObject());
}

void ComboTiming::Succeed()
{
    OnSuccess.Raise(gameObject());
    Play(success.Get());
    PlaySound(successSound, delay);
}

void ComboTiming::PlaySound(const std::string& name, float delaySeconds)
{
    AudioManager* audio = AudioManager::Instance();
    if (!audio || name.empty())
        return;
    if (delaySeconds > 0.0f)
        audio->PlayDelayed(name, audioSource.Get(), delaySeconds, false, false);
    else
        audio->PlayOneShot(name, audioSource.Get(), false, false);
}

} // namespace slowfire

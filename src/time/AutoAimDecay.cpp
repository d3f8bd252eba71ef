/*
 * Runs a coroutine that lowers a multiplier step by step and writes its product with the gun's
 * efficiency into a shared variable. Gun, burst and akimbo events steer it, and each handler first
 * stops the running coroutine so that two never lower the multiplier at once.
 */
#include "time/AutoAimDecay.h"

#include "core/FloatVariable.h"
#include "platform/audio/AudioSource.h"
#include "signals/ComboBurstShotSignals.h"
#include "signals/WeaponManagerSignals.h"
#include "signals/WeaponSignals.h"

namespace slowfire {

namespace {
// With the default fields, falling from 1.75 to 0.4 takes 68 steps of 0.75 real seconds, about 51
// seconds.
constexpr float kDecayStep = 0.02f;
}

void AutoAimDecay::OnEnable()
{
    subs_.Add(WeaponSignals::OnAutoAimEfficiencySet, this, &AutoAimDecay::StartDecay);
    subs_.Add(ComboBurstShotSignals::OnBurstStarted, this, &AutoAimDecay::ComboBoost);
    subs_.Add(ComboBurstShotSignals::OnBurstEnd, this, &AutoAimDecay::ResumeDecay);
    subs_.Add(WeaponManagerSignals::OnAkimbo, this, &AutoAimDecay::AkimboBoost);
}

void AutoAimDecay::Start()
{
    current = defaultState;
    StartDecay();
}

void AutoAimDecay::StartDecay()
{
    StopDecay();
    // Captured before the first Publish overwrites the variable with a product; later products all
    // use this base.
    if (autoAimAmmount)
        defaultAutoAimAmmount = autoAimAmmount->RuntimeValue;
    // A floor, not an assignment: a multiplier of 6 left by akimbo is kept.
    if (current < buffState)
        current = buffState;
    firstTick = true;
    RunDecay();
}

void AutoAimDecay::ComboBoost()
{
    StopDecay();
    if (current < buffState) {
        current = buffState;
        Publish();
    }
    onCombo.Raise();
}

// A decay still running (a burst's end without its start) is not run twice over.
void AutoAimDecay::ResumeDecay()
{
    StopDecay();
    RunDecay();
}

void AutoAimDecay::AkimboBoost()
{
    StopDecay();
    // No decay is restarted here, so the akimbo value holds until a gun or burst-end event starts
    // one.
    current = akimboState;
    Publish();
    onCombo.Raise();
}

void AutoAimDecay::StopDecay()
{
    StopCoroutine(decay_);
}

void AutoAimDecay::RunDecay()
{
    if (isActiveAndEnabled())
        decay_ = StartCoroutine(Decay());
}

engine::Coroutine AutoAimDecay::Decay()
{
    // Tested before the step, so the last step can pass the target slightly: about 0.41 becomes
    // 0.39 with a target of 0.4.
    while (current > targetState) {
        co_await engine::WaitForSecondsRealtime{decayRate};
        current -= kDecayStep;
        Publish();
        onDecayTick.Raise();
        if (firstTick) {
            if (engine::AudioSource* source = audioSource.Get())
                source->Play();
            firstTick = false;
        }
    }
}

void AutoAimDecay::Publish()
{
    if (autoAimAmmount)
        autoAimAmmount->RuntimeValue = current * defaultAutoAimAmmount;
}

} // namespace slowfire

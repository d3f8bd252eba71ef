#include "time/TimeManager.h"

#include "audio/AudioManager.h"
#include "signals/GameManagerSignals.h"
#include "core/IntVariable.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/PostProcessVolume.h"
#include "time/AbilityManager.h"
#include "time/ScreenColorEffect.h"
#include "ui/UIManager.h"
#include "signals/WeaponSignals.h"

namespace slowfire {

namespace {

constexpr int kCooldownOn = 0;
constexpr int kCooldownOff = 1;

} // namespace

void TimeManager::Awake()
{
    if (!ClaimInstance())
        return;
    lifetime_.Add(UIManager::OnPause, this, &TimeManager::PauseGame);
    lifetime_.Add(GameManagerSignals::onRestartGame, this, &TimeManager::ResetAbility);
    lifetime_.Add(GameManagerSignals::onGameLoaded, this, &TimeManager::ResetAbility);
    lifetime_.Add(WeaponSignals::OnManualReload, this, &TimeManager::DoSlowMotion);
    lifetime_.Add(WeaponSignals::OnFinishSpecialMag, this, &TimeManager::EndSlowMotion);
    FindSnapshots();
    weaponDeltaTime = time().unscaledDeltaTime;
}

void TimeManager::Start()
{
    // Made before the first frame, creation saw no frame time; the hands would never turn
    // until the first time-scale change. The first frame gives the sample instead.
    if (weaponDeltaTime == 0.0f && !isPause)
        weaponDeltaTime = time().unscaledDeltaTime;
}

void TimeManager::FindSnapshots()
{
    snapshotRefs_.clear();
    if (!audioMixer)
        return;
    for (const std::string& name : snapshots) {
        const engine::AudioMixerSnapshot* snapshot = audioMixer->FindSnapshot(name);
        if (!snapshot) {
            engine::Debug::LogError("TimeManager: the mixer has no snapshot '" + name + "'");
            snapshotRefs_.clear();
            return;
        }
        snapshotRefs_.push_back(snapshot);
    }
}

// The mixer counts the blend in real seconds, like every wait here.
void TimeManager::BlendMixer(const std::vector<float>& weights, float seconds)
{
    if (audioMixer && !snapshotRefs_.empty())
        audioMixer->TransitionToSnapshots(snapshotRefs_, weights, seconds);
}

// The delay is real time: scaled, 0.1 s would be two real seconds at 0.05.
void TimeManager::PlaySlowDownSound()
{
    if (AudioManager* audio = AudioManager::Instance(); audio && !slowDownSound.empty())
        audio->PlayDelayed(slowDownSound, audioSource.Get(), soundDelay, false, false);
}

void TimeManager::SetEngineTimeScale(float scale)
{
    world().time.timeScale = scale;
}

void TimeManager::UpdateTimeScale()
{
    SetEngineTimeScale(newTimeScale);
    weaponDeltaTime = time().unscaledDeltaTime;
    if (engine::PostProcessVolume* normal = normalPP.Get())
        normal->weight = newTimeScale;
    if (engine::PostProcessVolume* slow = slowMoPP.Get())
        slow->weight = 1.0f - newTimeScale;
}

// A second reload while slow motion runs (the other gun of a pair, say) must not subscribe
// StopTime twice or restart the blend and the sound.
void TimeManager::DoSlowMotion()
{
    if (inCoolDown || inSlowMo)
        return;
    if (isPause)
        ResumeGame();
    inSlowMo = true;
    newTimeScale = slowDownFactor;
    BlendMixer(normalToSlow, slowMoTransitionTime);
    PlaySlowDownSound();
    slowMotion_.Add(WeaponSignals::OnTriggerStopTime, this, &TimeManager::StopTime);
    UpdateTimeScale();
    ActivateBulletStopAbility();
    OnUseSlowMo.Raise();
}

void TimeManager::ActivateBulletStopAbility()
{
    if (hasBulletStopAbility && !InAbilityDuration) {
        InAbilityDuration = true;
        OnBeforeAbilityActivation.Raise();
        OnActivateAbility.Raise();
    }
    StopCoroutine(abilityEnd_);
    abilityEnd_ = StartCoroutine(EndOfAbilityActivation());
}

engine::Coroutine TimeManager::EndOfAbilityActivation()
{
    co_await engine::WaitForSecondsRealtime{abilityDuration};
    if (hasBulletStopAbility && InAbilityDuration)
        OnFinishAbilityActivation.Raise();
}

void TimeManager::StopTime()
{
    if (!shotFreeze_.IsRunning())
        shotFreeze_ = StartCoroutine(ShotFreeze());
}

// The end of a freeze leaves a pause alone: a menu opened within the freeze keeps its scale.
engine::Coroutine TimeManager::ShotFreeze()
{
    if (inSlowMo) {
        shootSaveTimeScale = time().timeScale;
        newTimeScale = 0.0f;
        UpdateTimeScale();
        ShowShotFreeze();
    }
    co_await engine::WaitForSecondsRealtime{timeStopDuration};
    if (inSlowMo && !isPause) {
        newTimeScale = shootSaveTimeScale;
        UpdateTimeScale();
    }
    shotFreeze_ = {};
}

// Slow motion already carries its look; the freeze adds a flash and a cue of its own.
void TimeManager::ShowShotFreeze()
{
    if (ScreenColorEffect* flash = ScreenColorEffect::Instance())
        flash->ScreenEffect(freezeProfileIndex, timeStopDuration);
    if (AudioManager* audio = AudioManager::Instance(); audio && !freezeSound.empty())
        audio->PlayOneShot(freezeSound, audioSource.Get(), false, false);
}

void TimeManager::StopShotFreeze()
{
    StopCoroutine(shotFreeze_);
    shotFreeze_ = {};
}

void TimeManager::EndSlowMotion()
{
    const int cooldown = unlockSlowMoCoolDown ? unlockSlowMoCoolDown->RuntimeValue : kCooldownOn;
    if (cooldown == kCooldownOff)
        OnEndCD.Raise();
    else if (cooldown == kCooldownOn)
        StartCoroutine(EnterCooldownState());
    slowMotion_.RemoveAll();
    StopShotFreeze();
    ResetMotion();
}

engine::Coroutine TimeManager::EnterCooldownState()
{
    inCoolDown = true;
    OnStartCD.Raise();
    co_await engine::WaitForSecondsRealtime{slowMoCoolDown};
    InAbilityDuration = false;
    inCoolDown = false;
    OnEndCD.Raise();
}

// Slow motion can also end through a resume: StopTime goes with it so the next one adds it once.
void TimeManager::ResetMotion()
{
    if (isPause)
        return;
    inSlowMo = false;
    slowMotion_.RemoveAll();
    BlendMixer(slowToNormal, normalTransitionTime);
    newTimeScale = 1.0f;
    UpdateTimeScale();
    OnEndSlowMo.Raise();
}

// A freeze running into the pause would otherwise end inside it.
void TimeManager::PauseGame(float time)
{
    StopShotFreeze();
    isPause = true;
    previousTimeScale = this->time().timeScale;
    SetEngineTimeScale(time);
    weaponDeltaTime = 0.0f;
}

void TimeManager::ResumeGame()
{
    isPause = false;
    SetEngineTimeScale(previousTimeScale);
    weaponDeltaTime = time().unscaledDeltaTime;
    ResetMotion();
    UpdateTimeScale();
    OnResumeGame.Raise();
}

// InAbilityDuration goes too, or the ability taken again after a restart would stay spent.
void TimeManager::ResetAbility()
{
    hasBulletStopAbility = false;
    InAbilityDuration = false;
    if (AbilityManager* icon = AbilityManager::Instance())
        icon->DisableAbility();
}

} // namespace slowfire

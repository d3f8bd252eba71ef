#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "platform/core/WorldReset.h"
#include "signals/TimeManagerSignals.h"

#include <string>
#include <vector>

namespace engine {
class AudioMixer;
class AudioSource;
class PostProcessVolume;
struct AudioMixerSnapshot;
}

namespace slowfire {

class IntVariable;

// The only writer of the engine time scale. A manual reload starts slow motion; every shot in
// it freezes time; the spent special magazine ends it and starts the cooldown. It also pauses
// and resumes the game and fires the bullet-stop ability. All its waits run on real time, so
// they keep going in slow motion, during freezes and while paused.
class TimeManager : public SingleInstance<TimeManager>, public TimeManagerSignals {
public:
    float slowDownFactor = 0.05f;  // time scale in slow motion
    float timeStopDuration = 0.5f; // real seconds a shot freezes time in slow motion
    float slowMoCoolDown = 20.0f;  // real seconds slow motion stays locked after it ends
    float abilityDuration = 1.0f;  // real seconds until the ability's activation is over
    IntVariable* unlockSlowMoCoolDown = nullptr; // 0 = cooldown, 1 = none
    bool InAbilityDuration = false; // fired, not yet re-armed by the end of a cooldown

    // Looks of normal time and of slow motion, weighted by the time scale.
    engine::Handle<engine::PostProcessVolume> normalPP;
    engine::Handle<engine::PostProcessVolume> slowMoPP;

    // Sound of slow motion: mixer blends and a cue, on real seconds.
    engine::AudioMixer* audioMixer = nullptr;
    std::vector<std::string> snapshots; // names of the mixer's snapshots that are blended
    std::vector<float> normalToSlow;    // snapshot weights in slow motion
    std::vector<float> slowToNormal;    // snapshot weights in normal time
    float slowMoTransitionTime = 1.0f;
    float normalTransitionTime = 1.0f;
    std::string slowDownSound; // played on entering slow motion
    float soundDelay = 0.1f;
    engine::Handle<engine::AudioSource> audioSource;
    int freezeProfileIndex = 4; // screen flash of a shot freeze (ScreenColorEffect)
    std::string freezeSound;    // played as a shot freezes time

    float newTimeScale = 1.0f;       // applied at the next UpdateTimeScale
    float previousTimeScale = 1.0f;  // before the last pause
    float shootSaveTimeScale = 0.0f; // before the running shot freeze

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("slowDownFactor", slowDownFactor);
        v.Field("timeStopDuration", timeStopDuration);
        v.Field("slowMoCoolDown", slowMoCoolDown);
        v.Field("abilityDuration", abilityDuration);
        v.Field("unlockSlowMoCoolDown", unlockSlowMoCoolDown);
        v.Field("normalPP", normalPP);
        v.Field("slowMoPP", slowMoPP);
        v.Field("audioMixer", audioMixer);
        v.Field("snapshots", snapshots);
        v.Field("normalToSlow", normalToSlow);
        v.Field("slowToNormal", slowToNormal);
        v.Field("slowMoTransitionTime", slowMoTransitionTime);
        v.Field("normalTransitionTime", normalTransitionTime);
        v.Field("slowDownSound", slowDownSound);
        v.Field("soundDelay", soundDelay);
        v.Field("audioSource", audioSource);
        v.Field("freezeProfileIndex", freezeProfileIndex);
        v.Field("freezeSound", freezeSound);
    }

    void Awake() override;
    void Start() override;

    void DoSlowMotion();
    void EndSlowMotion();
    // Runs the game at 'time' (0 stops it) until ResumeGame.
    void PauseGame(float time);
    // Ends the pause and any slow motion (without cooldown): the scale is 1 afterwards.
    void ResumeGame();
    void AcquireAbility() { hasBulletStopAbility = true; }
    void ResetAbility();
    void StopTime();

    bool HasBulletStopAbility() const { return hasBulletStopAbility; }
    void SetHasBulletStopAbility(bool owned) { hasBulletStopAbility = owned; }
    bool IsFreezing() const { return shotFreeze_.IsRunning(); }

private:
    void UpdateTimeScale();
    void SetEngineTimeScale(float scale);
    void ResetMotion();
    void FindSnapshots();
    void BlendMixer(const std::vector<float>& weights, float seconds);
    void PlaySlowDownSound();
    void ActivateBulletStopAbility();
    void ShowShotFreeze();
    void StopShotFreeze();
    engine::Coroutine ShotFreeze();
    engine::Coroutine EnterCooldownState();
    engine::Coroutine EndOfAbilityActivation();

    bool hasBulletStopAbility = false;
    std::vector<const engine::AudioMixerSnapshot*> snapshotRefs_; // found at creation
    engine::CoroutineHandle abilityEnd_;
    engine::CoroutineHandle shotFreeze_;
    engine::Subscriptions lifetime_{*this, engine::Subscriptions::Until::Destroyed};
    // StopTime, subscribed only while slow motion runs.
    engine::Subscriptions slowMotion_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

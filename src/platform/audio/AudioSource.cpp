/*
 * Turns play, stop and seek calls into edits of one AudioVoice, which AudioSystem's mixing pass
 * reads and advances; no samples are touched here. One-shots skip that voice and go to the
 * system's pool, so Stop and isPlaying deal with both places. Awake resolves the designer names,
 * then enabling registers the source for mixing and disabling stops and unregisters it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kLongestDelay = 86400.0f; // seconds; keeps the frame count in range

void LogDisabled(const GameObject& object)
{
    Debug::LogWarning("AudioSource on \"" + object.name() + "\": cannot play while disabled");
}

} // namespace

void AudioSource::Awake()
{
    AudioSystem& system = AudioSystem::Ensure(world());
    if (!clip && !clipName.empty())
        clip = system.clips().Get(clipName);
    if (!outputAudioMixerGroup && !outputGroupName.empty()) {
        outputAudioMixerGroup = system.mixer().FindGroup(outputGroupName);
        if (!outputAudioMixerGroup)
            Debug::LogError("AudioSource on \"" + gameObject().name() + "\": no mixer group \"" + outputGroupName + "\"");
    }
}

void AudioSource::OnEnable()
{
    AudioSystem::Ensure(world()).Add(*this);
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
    // GetSystem rather than Ensure: disabling must not add an audio system to a world that has
    // none.
    if (AudioSystem* system = world().GetSystem<AudioSystem>())
        system->Remove(*this);
}

void AudioSource::Play() { Begin(0.0f); }

void AudioSource::PlayDelayed(float seconds) { Begin(std::clamp(seconds, 0.0f, kLongestDelay)); }

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale)
{
    // Once per source: a gun without its sound would otherwise log on every shot.
    if (!oneShotClip) {
        if (!warnedNoClip_)
            Debug::LogWarning("AudioSource on \"" + gameObject().name() + "\": PlayOneShot without a clip");
        warnedNoClip_ = true;
        return;
    }
    if (!isActiveAndEnabled()) {
        LogDisabled(gameObject());
        return;
    }
    AudioSystem::Ensure(world()).PlayOneShot(*this, *oneShotClip, volumeScale);
}

void AudioSource::Stop()
{
    voice_.playing = false;
    voice_.position = 0.0;
    voice_.delayFrames = 0;
    // Forgets a time set earlier, so that the next Play starts at frame 0.
    timeChosen_ = false;
    if (AudioSystem* system = world().GetSystem<AudioSystem>())
        system->StopOneShots(*this);
}

bool AudioSource::isPlaying() const
{
    if (voice_.playing)
        return true;
    const AudioSystem* system = world().GetSystem<AudioSystem>();
    return system && system->HasOneShots(*this);
}

float AudioSource::time() const
{
    return voice_.clip && voice_.clip->frequency() > 0 ? static_cast<float>(voice_.position / voice_.clip->frequency())
                                                       : 0.0f;
}

void AudioSource::SetTime(float seconds)
{
    if (!clip)
        return;
    // Last whole frame: a clip of 100 frames clamps to 99. An empty clip gives 0 rather than -1,
    // which would put clamp's upper bound below its lower one.
    const double last = std::max(0, clip->frames() - 1);
    if (voice_.clip != clip)
        voice_.playing = false; // a new clip stops the old one
    voice_.clip = clip;
    voice_.position = std::clamp(static_cast<double>(seconds) * clip->frequency(), 0.0, last);
    timeChosen_ = true;
}

void AudioSource::SetRandomTime()
{
    if (clip)
        SetTime(world().random.Range(0.0f, clip->length()));
}

void AudioSource::Begin(float delaySeconds)
{
    if (!clip)
        return;
    if (!isActiveAndEnabled()) {
        LogDisabled(gameObject());
        return;
    }
    const AudioSystem& system = AudioSystem::Ensure(world());
    // A time from SetTime survives into this start if it was set on the same clip; otherwise
    // playback begins at frame 0.
    if (!timeChosen_ || voice_.clip != clip)
        voice_.position = 0.0;
    voice_.clip = clip;
    // Counted at the device's rate, not the clip's: 0.5 s at 48000 Hz waits 24000 output frames.
    voice_.delayFrames = static_cast<int64_t>(std::llround(static_cast<double>(delaySeconds) * system.sampleRate()));
    voice_.volumeScale = 1.0f;
    voice_.playing = true;
    // The chosen time is used up, so playing again restarts from 0.
    timeChosen_ = false;
}

} // namespace engine

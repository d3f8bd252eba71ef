#pragma once
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"

#include <string>

namespace engine {

class AudioClip;
class AudioMixerGroup;

// Plays clips from its object through a mixer group. Playback runs on real time (it does
// not slow down with the time scale; slow motion lowers pitch through the mixer instead).
// Stopped when disabled.
class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    const AudioMixerGroup* outputAudioMixerGroup = nullptr; // null: straight into the general group
    // Designer data names the clip (a sound in content/sounds) and the group ("Music",
    // "SFX"); they are looked up when the source wakes, unless set in code already.
    std::string clipName;
    std::string outputGroupName;
    float volume = 1.0f;        // 0 to 1
    float pitch = 1.0f;         // playback rate factor; 0 holds the sound
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;   // plays when enabled
    float spatialBlend = 0.0f;  // 0 plays flat, 1 fully placed in the world
    float minDistance = 1.0f;   // metres of full loudness
    float maxDistance = 500.0f; // metres beyond which it grows no quieter

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("clip", clipName);
        v.Field("output", outputGroupName);
        v.Field("volume", volume);
        v.Field("pitch", pitch);
        v.Field("loop", loop);
        v.Field("mute", mute);
        v.Field("playOnAwake", playOnAwake);
        v.Field("spatialBlend", spatialBlend);
        v.Field("minDistance", minDistance);
        v.Field("maxDistance", maxDistance);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Plays 'clip' from the start, or from the time set since it last played.
    void Play();
    // Plays after 'seconds' of real time; isPlaying from now.
    void PlayDelayed(float seconds);
    // Plays 'oneShotClip' once on top of whatever plays; 'volumeScale' on top of 'volume'.
    void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot of this source.
    void Stop();

    // The clip or a one-shot plays (or waits for its delay).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    // Clamped into the clip; before Play it sets where Play starts.
    void SetTime(float seconds);
    // A start point anywhere in the clip, from the world's random source.
    void SetRandomTime();

    // The mixing's view of the main clip (AudioSystem).
    AudioVoice& voice() { return voice_; }

private:
    void Begin(float delaySeconds);

    AudioVoice voice_;
    bool timeChosen_ = false; // SetTime since the last Play
    bool warnedNoClip_ = false;
};

} // namespace engine

#pragma once
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}

namespace slowfire {

// One entry of the sound catalogue: what a name plays and how.
struct Sound {
    std::string name;
    std::string clipName;       // a WAV of content/sounds, by name; resolved when the catalogue wakes
    std::string mixerGroupName; // "General", "Music" or "SFX"
    engine::AudioClip* clip = nullptr;
    float volume = 0.75f;
    float volumeVariance = 0.1f; // total width of the random loudness factor
    float pitch = 1.0f;
    float pitchVariance = 0.1f; // total width of the random pitch factor
    bool loop = false;
    const engine::AudioMixerGroup* mixerGroup = nullptr;

    engine::Handle<engine::AudioSource> source; // where it played last

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("name", name);
        v.Field("clip", clipName);
        v.Field("volume", volume);
        v.Field("volumeVariance", volumeVariance);
        v.Field("pitch", pitch);
        v.Field("pitchVariance", pitchVariance);
        v.Field("loop", loop);
        v.Field("mixerGroup", mixerGroupName);
    }
};

} // namespace slowfire

#pragma once
#include "audio/Sound.h"
#include "core/SingleInstance.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioMixer;
class AudioSource;
}

namespace slowfire {

// The named sound catalogue: callers pass a sound's name and their own audio source, the
// entry supplies clip, loudness, pitch and looping, varied a little at every play.
class AudioManager : public SingleInstance<AudioManager> {
public:
    std::vector<Sound> musics;
    std::vector<Sound> sfx;
    engine::AudioMixer* mixer = nullptr; // the game's mixer, which every source plays through

    std::vector<Sound> sounds; // musics then sfx, searched by name; built at creation
    std::string currentSoundName;
    std::string currentMusic;

    void Awake() override;

    // Each returns the clip's length in seconds, 0 when the name is not in the catalogue.
    float Play(std::string_view name, engine::AudioSource* source, bool randomPlaybackTime, bool isMusic);
    float PlayOneShot(std::string_view name, engine::AudioSource* source, bool randomPlaybackTime, bool isMusic);
    float PlayDelayed(std::string_view name, engine::AudioSource* source, float delayTime, bool randomPlaybackTime,
                      bool isMusic);

    // Linear levels (0 to 1) into the mixer's decibel parameters.
    void SetGeneralVolume(float volume);
    void SetMusicVolume(float volume);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("musics", musics);
        v.Field("sfx", sfx);
        v.Field("mixer", mixer);
    }

private:
    // The entry, with 'source' prepared from it; null (logged) for an unknown name or no source.
    void ResolveClips();
    Sound* Prepare(std::string_view name, engine::AudioSource* source, bool randomPlaybackTime, bool isMusic);
};

} // namespace slowfire

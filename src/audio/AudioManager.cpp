/*
 * Plays catalogue sounds through audio sources owned by the callers. Awake merges the two authored
 * lists into one and resolves clip and mixer group names, so it must run before the first play.
 * The play methods share Prepare, which finds the entry and configures the source, and differ only
 * in how they start it. Volume setters convert linear levels to decibels and write them straight
 * to the mixer.
 */
#include "audio/AudioManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace slowfire {

namespace {

constexpr float kRandomStartMargin = 0.2f; // seconds kept before the end of the clip
constexpr float kCompressorHeadroom = 0.1f;

// A linear level in decibels; silence stays at the mixer's floor rather than minus infinity.
float Decibels(float volume)
{
    return volume > 0.0f ? std::max(20.0f * std::log10(volume), engine::AudioMixer::kSilenceDecibels)
                         : engine::AudioMixer::kSilenceDecibels;
}

// The variance is the full width of the spread: base 0.75 with variance 0.1 gives a factor from
// 0.95 to 1.05, so 0.7125 to 0.7875.
float Varied(engine::Random& random, float base, float variance)
{
    return base * (1.0f + random.Range(-variance * 0.5f, variance * 0.5f));
}

} // namespace

void AudioManager::Awake()
{
    // An instance that fails the claim stops here, with no catalogue built and no mixer set.
    if (!ClaimInstance())
        return;
    world().DontDestroyOnLoad(&transform().root()->gameObject());
    if (mixer)
        engine::AudioSystem::Ensure(world()).SetMixer(mixer);
    // These are copies, so later edits to musics or sfx do not reach the searched list. Musics
    // come first, so a name present in both lists finds the music entry.
    sounds = musics;
    sounds.insert(sounds.end(), sfx.begin(), sfx.end());
    ResolveClips();
    // Room for any sound's name, so a sound played in the fight never grows them.
    constexpr size_t kLongestName = 64;
    currentSoundName.reserve(kLongestName);
    currentMusic.reserve(kLongestName);
}

void AudioManager::ResolveClips()
{
    engine::AudioSystem& system = engine::AudioSystem::Ensure(world());
    for (Sound& sound : sounds) {
        // A clip or group that is already set is kept; names are looked up only to fill gaps.
        if (!sound.clip && !sound.clipName.empty())
            sound.clip = system.clips().Get(sound.clipName);
        if (!sound.mixerGroup && !sound.mixerGroupName.empty()) {
            sound.mixerGroup = system.mixer().FindGroup(sound.mixerGroupName);
            if (!sound.mixerGroup)
                engine::Debug::LogError("Sound: " + sound.name + ": no mixer group \"" + sound.mixerGroupName + "\"");
        }
    }
}

Sound* AudioManager::Prepare(std::string_view name, engine::AudioSource* source, bool randomPlaybackTime,
                             bool isMusic)
{
    auto entry = std::find_if(sounds.begin(), sounds.end(), [name](const Sound& s) { return s.name == name; });
    if (entry == sounds.end()) {
        engine::Debug::LogWarning("Sound: " + std::string(name) + " not found!");
        return nullptr;
    }
    if (!source)
        return nullptr;
    // The entry remembers only its latest source, so playing the same sound elsewhere replaces it.
    entry->source = source;
    source->loop = entry->loop;
    source->outputAudioMixerGroup = entry->mixerGroup;
    (isMusic ? currentMusic : currentSoundName) = name;
    source->clip = entry->clip;
    engine::Random& random = world().random;
    // A 3 second clip starts somewhere from 0 to 2.8; one shorter than the margin starts at 0
    // because the upper bound is clamped.
    if (randomPlaybackTime && entry->clip)
        source->SetTime(random.Range(0.0f, std::max(0.0f, entry->clip->length() - kRandomStartMargin)));
    source->volume = Varied(random, entry->volume, entry->volumeVariance);
    source->pitch = Varied(random, entry->pitch, entry->pitchVariance);
    // Points into the sounds vector, so it holds only until that vector is resized or rebuilt.
    return &*entry;
}

float AudioManager::Play(std::string_view name, engine::AudioSource* source, bool randomPlaybackTime, bool isMusic)
{
    Sound* entry = Prepare(name, source, randomPlaybackTime, isMusic);
    if (!entry)
        return 0.0f;
    source->Play();
    return entry->clip ? entry->clip->length() : 0.0f;
}

float AudioManager::PlayOneShot(std::string_view name, engine::AudioSource* source, bool randomPlaybackTime,
                                bool isMusic)
{
    Sound* entry = Prepare(name, source, randomPlaybackTime, isMusic);
    if (!entry)
        return 0.0f;
    source->PlayOneShot(entry->clip);
    return entry->clip ? entry->clip->length() : 0.0f;
}

float AudioManager::PlayDelayed(std::string_view name, engine::AudioSource* source, float delayTime,
                                bool randomPlaybackTime, bool isMusic)
{
    Sound* entry = Prepare(name, source, randomPlaybackTime, isMusic);
    if (!entry)
        return 0.0f;
    source->PlayDelayed(delayTime);
    // The delay is not included, so a caller waiting for the end must add delayTime.
    return entry->clip ? entry->clip->length() : 0.0f;
}

// The compressor's ceiling follows the general level, a little above it.
void AudioManager::SetGeneralVolume(float volume)
{
    engine::AudioMixer& mixer = engine::AudioSystem::Ensure(world()).mixer();
    mixer.SetFloat("generalVolume", Decibels(volume));
    // At volume 0.5 the general level is about -6 dB and the compressor level, from 0.6, about
    // -4.4 dB.
    mixer.SetFloat("compressorLevel", Decibels(volume + kCompressorHeadroom));
}

void AudioManager::SetMusicVolume(float volume)
{
    engine::AudioSystem::Ensure(world()).mixer().SetFloat("musicVolume", Decibels(volume));
}

} // namespace slowfire

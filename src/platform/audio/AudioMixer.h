#pragma once
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerSnapshot.h"
#include "platform/core/Asset.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// The game's mixer: a general group with music and sound-effect groups under it, and named
// parameters. Levels are in decibels ("generalVolume", "musicVolume", "sfxVolume", and
// "compressorLevel", the ceiling of the output limiter); -80 dB and below is silence.
// Pitches ("generalPitch", "musicPitch", "sfxPitch") are factors. Snapshots blend over
// real seconds (Advance); a parameter set with SetFloat stays where it was put, whatever
// the snapshots do, until ClearFloat hands it back to them.
class AudioMixer final : public Asset {
public:
    static constexpr float kSilenceDecibels = -80.0f;
    static constexpr int kGroupCount = 3;

    std::vector<AudioMixerSnapshot> snapshots; // the first is where the mixer starts

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("snapshots", snapshots);
    }

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void OnAfterDeserialize() override;

    const AudioMixerGroup& general() const { return groups_[0]; }
    const AudioMixerGroup& music() const { return groups_[1]; }
    const AudioMixerGroup& sfx() const { return groups_[2]; }
    const AudioMixerGroup& group(int index) const { return groups_[index]; }
    // By name ("General", "Music", "SFX"); null when there is none.
    const AudioMixerGroup* FindGroup(std::string_view name) const;

    // False (logged) for an unknown parameter.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    bool ClearFloat(std::string_view name);

    const AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
    // Blends towards the weighted mean of the snapshots over 'seconds' of real time; the
    // weights need not add up to 1. Mismatched lists or no positive weight are refused.
    void TransitionToSnapshots(std::span<const AudioMixerSnapshot* const> blend, std::span<const float> weights,
                               float seconds);
    bool isTransitioning() const { return elapsed_ < duration_; }
    // Moves a running blend on by 'realSeconds'.
    void Advance(float realSeconds);

    // What the mixing applies: the group's own level as a gain, its pitch factor, and the
    // limiter's ceiling as a linear level.
    float GroupGain(const AudioMixerGroup& group) const;
    float GroupPitch(const AudioMixerGroup& group) const;
    float limiterCeiling() const;

    // -80 dB and below (and minus infinity) give 0.
    static float DecibelsToLinear(float decibels);

    static constexpr int kParameterCount = 7;

private:
    struct Parameter {
        float from = 0.0f; // blend start
        float to = 0.0f;   // blend target
        float manual = 0.0f;
        bool overridden = false;
    };

    int FindParameter(std::string_view name) const;
    float Value(int parameter) const;
    float SnapshotValue(int parameter) const;
    void ApplySnapshot(const AudioMixerSnapshot& snapshot);

    std::array<AudioMixerGroup, kGroupCount> groups_;
    std::array<Parameter, kParameterCount> parameters_{};
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
};

} // namespace engine

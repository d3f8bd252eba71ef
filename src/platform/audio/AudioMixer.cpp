/*
 * Works out levels and pitches from a fixed table of parameters. Each one has a snapshot value,
 * blended between from and to on a clock that all of them share, and an optional manual value that
 * hides it; Value chooses between the two. Gains, pitches and the limiter ceiling are computed
 * from Value on each call, so nothing needs refreshing after a change. A running blend moves on
 * only through Advance.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

struct ParameterInfo {
    std::string_view name;
    float defaultValue;
};

// Indices: volumes 0-2 and pitches 4-6 follow the group order; 3 is the limiter.
constexpr std::array<ParameterInfo, AudioMixer::kParameterCount> kParameters = {{
    {"generalVolume", 0.0f},
    {"musicVolume", 0.0f},
    {"sfxVolume", 0.0f},
    {"compressorLevel", 0.0f},
    {"generalPitch", 1.0f},
    {"musicPitch", 1.0f},
    {"sfxPitch", 1.0f},
}};
constexpr int kCompressorLevel = 3;
constexpr float kFinishSlack = 1e-4f; // seconds; sums of frame times fall short of round numbers
// The group index is added to this: music is group 1, so its pitch is parameter 5.
constexpr int kFirstPitch = 4;

// A snapshot need only list what differs, as the rest takes the table's default. If a name is
// listed twice, the first entry wins.
float ValueIn(const AudioMixerSnapshot& snapshot, int parameter)
{
    for (const AudioMixerSnapshot::Value& value : snapshot.values)
        if (value.parameter == kParameters[parameter].name)
            return value.value;
    return kParameters[parameter].defaultValue;
}

bool IsParameter(std::string_view name)
{
    return std::any_of(kParameters.begin(), kParameters.end(), [name](const ParameterInfo& p) { return p.name == name; });
}

} // namespace

// The child groups point into this object's own groups_, which stays valid because the mixer
// cannot be copied.
AudioMixer::AudioMixer()
    : groups_{AudioMixerGroup("General", 0, nullptr), AudioMixerGroup("Music", 1, nullptr),
              AudioMixerGroup("SFX", 2, nullptr)}
{
    // Not in the initialiser: groups_ cannot be used before it is made.
    groups_[1].parent_ = groups_[2].parent_ = &groups_[0];
    SetName("AudioMixer");
    for (int i = 0; i < kParameterCount; ++i)
        parameters_[i].from = parameters_[i].to = kParameters[i].defaultValue;
}

void AudioMixer::OnAfterDeserialize()
{
    // An unknown name is reported but does not stop the load; ValueIn simply never looks it up.
    for (const AudioMixerSnapshot& snapshot : snapshots)
        for (const AudioMixerSnapshot::Value& value : snapshot.values)
            if (!IsParameter(value.parameter))
                Debug::LogError("AudioMixer snapshot \"" + snapshot.name + "\": no exposed parameter \"" + value.parameter + "\"");
    if (!snapshots.empty())
        ApplySnapshot(snapshots.front());
}

const AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
    for (const AudioMixerGroup& group : groups_)
        if (group.name() == name)
            return &group;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value)
{
    const int parameter = FindParameter(name);
    if (parameter < 0)
        return false;
    // The value is stored as given, without clamping. The snapshot blend runs on underneath it.
    parameters_[parameter].manual = value;
    parameters_[parameter].overridden = true;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const
{
    const int parameter = FindParameter(name);
    if (parameter < 0)
        return false;
    value = Value(parameter);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name)
{
    const int parameter = FindParameter(name);
    if (parameter < 0)
        return false;
    // The parameter jumps to wherever the snapshot blend stands now; there is no fade from the
    // manual value.
    parameters_[parameter].overridden = false;
    return true;
}

const AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const
{
    for (const AudioMixerSnapshot& snapshot : snapshots)
        if (snapshot.name == name)
            return &snapshot;
    return nullptr;
}

void AudioMixer::TransitionToSnapshots(std::span<const AudioMixerSnapshot* const> blend, std::span<const float> weights,
                                       float seconds)
{
    if (blend.size() != weights.size()) {
        Debug::LogError("AudioMixer: TransitionToSnapshots needs one weight per snapshot");
        return;
    }
    // Null snapshots and weights of zero or less are left out here and in the sum below alike, so
    // the shares used add up to 1.
    float total = 0.0f;
    for (size_t i = 0; i < blend.size(); ++i)
        total += blend[i] && weights[i] > 0.0f ? weights[i] : 0.0f;
    if (total <= 0.0f) {
        Debug::LogError("AudioMixer: TransitionToSnapshots needs a snapshot with a positive weight");
        return;
    }
    for (int p = 0; p < kParameterCount; ++p) {
        // Levels are averaged in decibels: 0 dB with weight 1 and -20 dB with weight 3 give 0 *
        // 1/4 - 20 * 3/4 = -15 dB.
        float target = 0.0f;
        for (size_t i = 0; i < blend.size(); ++i)
            if (blend[i] && weights[i] > 0.0f)
                target += ValueIn(*blend[i], p) * weights[i] / total;
        // Must be read before to, elapsed_ and duration_ change, since it depends on all three. A
        // blend that interrupts another thus starts from the present value without a jump.
        parameters_[p].from = SnapshotValue(p);
        parameters_[p].to = target;
    }
    elapsed_ = 0.0f;
    // A duration of 0 makes isTransitioning false at once, so the targets apply immediately.
    duration_ = seconds > 0.0f ? seconds : 0.0f;
}

void AudioMixer::Advance(float realSeconds)
{
    if (!isTransitioning())
        return;
    elapsed_ += realSeconds;
    // For a blend of 1 second, 0.99995 counts as done; setting the clock to exactly duration_ then
    // ends the transition.
    if (elapsed_ >= duration_ - kFinishSlack)
        elapsed_ = duration_;
}

// Volume parameters share their group's index. The parent's level is not included.
float AudioMixer::GroupGain(const AudioMixerGroup& group) const { return DecibelsToLinear(Value(group.index())); }

float AudioMixer::GroupPitch(const AudioMixerGroup& group) const
{
    // A negative pitch is raised to 0.
    return std::max(0.0f, Value(kFirstPitch + group.index()));
}

float AudioMixer::limiterCeiling() const { return DecibelsToLinear(Value(kCompressorLevel)); }

float AudioMixer::DecibelsToLinear(float decibels)
{
    if (!(decibels > kSilenceDecibels)) // also NaN
        return 0.0f;
    // 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

int AudioMixer::FindParameter(std::string_view name) const
{
    for (int i = 0; i < kParameterCount; ++i)
        if (kParameters[i].name == name)
            return i;
    Debug::LogError("AudioMixer: no exposed parameter \"" + std::string(name) + "\"");
    // Callers must test for -1 before using the result as an index.
    return -1;
}

float AudioMixer::Value(int parameter) const
{
    return parameters_[parameter].overridden ? parameters_[parameter].manual : SnapshotValue(parameter);
}

float AudioMixer::SnapshotValue(int parameter) const
{
    const Parameter& p = parameters_[parameter];
    // Also guards the division below: a running transition has elapsed_ below duration_, so
    // duration_ is above 0.
    if (!isTransitioning())
        return p.to;
    // From 0 to -20 dB over 2 seconds, 0.5 seconds in gives -5 dB.
    return Mathf::LerpUnclamped(p.from, p.to, elapsed_ / duration_);
}

void AudioMixer::ApplySnapshot(const AudioMixerSnapshot& snapshot)
{
    for (int p = 0; p < kParameterCount; ++p)
        parameters_[p].from = parameters_[p].to = ValueIn(snapshot, p);
    // Zeroing both ends any running blend. Manual values are untouched and still take precedence.
    elapsed_ = duration_ = 0.0f;
}

} // namespace engine

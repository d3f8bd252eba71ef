/*
 * Once per frame, turns elapsed real time into stereo samples and hands them to the device.
 * AfterLateUpdate works out the number of output frames and splits them into chunks; MixChunk has
 * MixVoice add the playing voices into their groups' buffers, and SumGroups folds those buffers
 * into the output. Main voices live in the registered sources, while one-shots sit in a fixed pool
 * here and refer to their source by id. Registered sources are held as bare pointers, so a source
 * must be removed before it is destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kStereo = AudioDevice::kChannels;

float Peak(const float* samples, int count, float gain)
{
    float peak = 0.0f;
    // Takes absolute values, so a trough of -0.8 counts as much as a crest of 0.8.
    for (int i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(samples[i] * gain));
    return peak;
}

} // namespace

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device)
    : world_(world),
      device_(device ? std::move(device) : std::make_unique<SilentAudioDevice>()),
      groupBuffers_(static_cast<size_t>(AudioMixer::kGroupCount) * kChunkFrames * kStereo),
      output_(static_cast<size_t>(kChunkFrames) * kStereo)
{
    sources_.reserve(256);
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Ensure(World& world)
{
    if (AudioSystem* system = world.GetSystem<AudioSystem>())
        return *system;
    return world.AddSystem<AudioSystem>(world);
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device)
{
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    // The carried fraction was counted at the old device's rate, which may differ from the new
    // one's.
    pendingFrames_ = 0.0;
}

int AudioSystem::sampleRate() const { return device_->sampleRate(); }

void AudioSystem::AfterLateUpdate()
{
    const float realSeconds = world_.time.unscaledDeltaTime;
    mixer_->Advance(realSeconds);
    // Carries the fraction of a frame over: 0.0167 s at 48000 Hz is 801.6 frames, so 801 are mixed
    // now and 0.6 waits. Dropping it would let the sound fall behind real time.
    pendingFrames_ += static_cast<double>(realSeconds) * sampleRate();
    auto frames = static_cast<int64_t>(pendingFrames_);
    pendingFrames_ -= static_cast<double>(frames);
    // Cleared once per frame, not per chunk, because SumGroups keeps the maximum over the frame's
    // chunks.
    groupPeaks_.fill(0.0f);
    outputPeak_ = 0.0f;
    while (frames > 0) {
        const int chunk = static_cast<int>(std::min<int64_t>(frames, kChunkFrames));
        MixChunk(chunk);
        device_->Submit(output_.data(), chunk);
        frames -= chunk;
    }
}

void AudioSystem::Add(AudioSource& source)
{
    // A source listed twice would be mixed twice per chunk, doubling its loudness and speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source)
{
    const auto found = std::find(sources_.begin(), sources_.end(), &source);
    if (found == sources_.end())
        return;
    *found = sources_.back();
    sources_.pop_back();
}

void AudioSystem::PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale)
{
    for (OneShot& shot : oneShots_) {
        if (shot.voice.playing)
            continue;
        // Starts at frame 0 with no delay; a negative scale becomes silence rather than inverted
        // sound.
        shot.voice = {&clip, 0.0, 0, std::max(0.0f, volumeScale), true};
        // An id instead of a pointer, because the shot may outlast its source; MixChunk resolves
        // it again for each chunk.
        shot.source = source.id();
        return;
    }
    if (!warnedFull_)
        Debug::LogWarning("Audio: too many one-shot sounds at once; the newest are dropped");
    warnedFull_ = true;
}

void AudioSystem::StopOneShots(const AudioSource& source)
{
    for (OneShot& shot : oneShots_)
        if (shot.source == source.id())
            shot.voice.playing = false;
}

bool AudioSystem::HasOneShots(const AudioSource& source) const
{
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& shot) { return shot.voice.playing && shot.source == source.id(); });
}

void AudioSystem::ClearListener(const AudioListener* listener)
{
    // Ignores a listener that has already been replaced, so its departure does not unset the newer
    // one.
    if (listener_ == listener)
        listener_ = nullptr;
}

void AudioSystem::MixChunk(int frames)
{
    // Voices add into these buffers, so samples left from the previous chunk would sound again.
    std::fill(groupBuffers_.begin(), groupBuffers_.end(), 0.0f);
    for (AudioSource* source : sources_) {
        AudioVoice& voice = source->voice();
        if (voice.playing && voice.clip != source->clip)
            voice.playing = false; // a new clip stops the old one, as assigning it does
        if (voice.playing)
            MixVoice(*source, voice, source->loop, frames);
    }
    for (OneShot& shot : oneShots_) {
        if (!shot.voice.playing)
            continue;
        // The cast holds because PlayOneShot fills the id from an AudioSource. A shot whose source
        // is gone or disabled ends here and frees its slot.
        const auto* source = static_cast<const AudioSource*>(Object::Resolve(shot.source));
        if (source && source->isActiveAndEnabled())
            MixVoice(*source, shot.voice, false, frames);
        else
            shot.voice.playing = false;
    }
    SumGroups(frames);
}

// Resamples one voice into its group's buffer by linear interpolation and saves where it got to
// for the next chunk. The voice must have a clip; Begin and PlayOneShot set one before marking it
// playing.
void AudioSystem::MixVoice(const AudioSource& source, AudioVoice& voice, bool loop, int frames)
{
    const AudioClip& clip = *voice.clip;
    const int length = clip.frames();
    if (length == 0) {
        voice.playing = false;
        return;
    }
    int start = 0;
    if (voice.delayFrames > 0) {
        // With 700 delay frames left and a 512-frame chunk, start is 512 and nothing sounds; 188
        // remain, so the next chunk starts at its frame 188.
        start = static_cast<int>(std::min<int64_t>(voice.delayFrames, frames));
        voice.delayFrames -= start;
    }
    const AudioMixerGroup& group = GroupOf(source);
    const float parentPitch = group.parent() ? mixer_->GroupPitch(*group.parent()) : 1.0f;
    // Clip frames per output frame: a 24000 Hz clip on a 48000 Hz device at pitch 1 moves 0.5 per
    // frame. A negative source pitch counts as 0.
    const double step = static_cast<double>(clip.frequency()) / sampleRate() * std::max(0.0f, source.pitch) *
                        mixer_->GroupPitch(group) * parentPitch;
    // Muting zeroes the gain but still runs the loop, so the position keeps moving and unmuting
    // resumes in step.
    const float loudness = source.mute ? 0.0f : std::max(0.0f, source.volume) * voice.volumeScale;
    const Gains spatial = SpatialGains(source);
    const float left = loudness * spatial.left;
    const float right = loudness * spatial.right;
    float* out = GroupBuffer(source);
    const float* samples = clip.data();
    const int channels = clip.channels();
    const int right1 = channels > 1 ? 1 : 0; // mono plays the same on both sides
    double position = voice.position; // a local: the stores to 'out' cannot touch it
    for (int i = start; i < frames; ++i) {
        const int at = static_cast<int>(position);
        // The last frame blends into the first when looping, which avoids a jump at the seam;
        // otherwise it blends with itself, so nothing past the end is read.
        const int next = at + 1 < length ? at + 1 : (loop ? 0 : at);
        const auto blend = static_cast<float>(position - at);
        const float* a = samples + at * channels;
        const float* b = samples + next * channels;
        out[i * kStereo] += (a[0] + (b[0] - a[0]) * blend) * left;
        out[i * kStereo + 1] += (a[right1] + (b[right1] - a[right1]) * blend) * right;
        position += step;
        if (position < length)
            continue;
        if (!loop) {
            voice.playing = false;
            voice.position = 0.0;
            return;
        }
        // Keeps the overshoot: position 100.25 in a 100-frame clip becomes 0.25. The remainder
        // also covers a step longer than the whole clip.
        position = std::fmod(position, static_cast<double>(length));
    }
    voice.position = position;
}

// Inverse-distance loudness past minDistance (held from maxDistance on) and a pan towards
// the side the sound comes from, both scaled by the source's spatial blend.
AudioSystem::Gains AudioSystem::SpatialGains(const AudioSource& source) const
{
    const float blend = Mathf::Clamp01(source.spatialBlend);
    if (blend == 0.0f || !listener_)
        return {1.0f, 1.0f};
    const Vector3 offset = source.transform().position() - listener_->transform().position();
    // The small floor keeps the division below away from zero when minDistance is 0 or negative.
    const float nearest = std::max(source.minDistance, 1e-3f);
    const float distance = Mathf::Clamp(offset.magnitude(), nearest, std::max(nearest, source.maxDistance));
    // With minDistance 1 and maxDistance 500, a source 4 m away gets 0.25, and one at 500 m or
    // more stays at 0.002.
    const float attenuation = nearest / distance;
    const float pan = Vector3::Dot(offset.normalized(), listener_->transform().right());
    // Panning only lowers the far side: straight ahead (pan 0) both sides keep full level, while
    // fully right (pan 1) gives left 0 and right 1.
    const float left = attenuation * std::min(1.0f, 1.0f - pan);
    const float right = attenuation * std::min(1.0f, 1.0f + pan);
    return {Mathf::LerpUnclamped(1.0f, left, blend), Mathf::LerpUnclamped(1.0f, right, blend)};
}

float* AudioSystem::GroupBuffer(const AudioSource& source)
{
    return groupBuffers_.data() + static_cast<size_t>(GroupOf(source).index()) * kChunkFrames * kStereo;
}

const AudioMixerGroup& AudioSystem::GroupOf(const AudioSource& source) const
{
    // Only the index is taken from the source's group; level and pitch come from the current
    // mixer's group at that index. A null group or an index out of range falls back to the general
    // group.
    const AudioMixerGroup* group = source.outputAudioMixerGroup;
    return group && group->index() >= 0 && group->index() < AudioMixer::kGroupCount ? mixer_->group(group->index())
                                                                                    : mixer_->general();
}

void AudioSystem::SumGroups(int frames)
{
    const int samples = frames * kStereo;
    std::fill(output_.begin(), output_.begin() + samples, 0.0f);
    const float general = mixer_->GroupGain(mixer_->general());
    for (int g = 0; g < AudioMixer::kGroupCount; ++g) {
        const AudioMixerGroup& group = mixer_->group(g);
        const float own = mixer_->GroupGain(group);
        // A group with a parent also takes the general gain: 0.5 under a general 0.8 gives 0.4.
        // The general group has no parent, so its gain is not applied twice.
        const float total = group.parent() ? own * general : own;
        const float* buffer = groupBuffers_.data() + static_cast<size_t>(g) * kChunkFrames * kStereo;
        groupPeaks_[g] = std::max(groupPeaks_[g], Peak(buffer, samples, own));
        for (int i = 0; i < samples; ++i)
            output_[i] += buffer[i] * total;
    }
    // Samples beyond the ceiling are cut flat, and a ceiling set above 1 still limits to 1, full
    // scale for float output.
    const float ceiling = std::min(1.0f, mixer_->limiterCeiling());
    for (int i = 0; i < samples; ++i)
        output_[i] = Mathf::Clamp(output_[i], -ceiling, ceiling);
    outputPeak_ = std::max(outputPeak_, Peak(output_.data(), samples, 1.0f));
}

} // namespace engine

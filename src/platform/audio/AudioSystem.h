#pragma once
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Object.h"
#include "platform/core/WorldSystem.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class AudioDevice;
class AudioListener;
class AudioSource;
class World;

// Mixes every playing source through the mixer after LateUpdate, as many frames as the
// frame took in real time, and hands them to the device; snapshot blends advance on real
// time too. Cost per frame: one pass per playing voice over the frame's samples (800 at
// 60 frames per second); buffers and the one-shot pool are made here, nothing per frame.
class AudioSystem final : public WorldSystem {
public:
    static constexpr int kMaxOneShots = 64;
    static constexpr int kChunkFrames = 512;

    // Without a device it mixes into the silent one.
    explicit AudioSystem(World& world, std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem() override;

    // The world's audio, added (silent) on first use.
    static AudioSystem& Ensure(World& world);

    // The mixer sources play through: the system's own unless designer data supplies one.
    AudioMixer& mixer() { return *mixer_; }
    // Null returns to the system's own mixer. Groups are matched by position, so sources
    // routed to another mixer's "Music" play through this one's.
    void SetMixer(AudioMixer* mixer) { mixer_ = mixer ? mixer : &ownMixer_; }
    AudioDevice& device() { return *device_; }
    // Swaps the output (the app opens the SDL one); null swaps in a silent one.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioClipLibrary& clips() { return clips_; }
    int sampleRate() const;

    // Loudest sample of the last frame's mix: a group after its own level, and the output.
    float GroupPeak(const AudioMixerGroup& group) const { return groupPeaks_[group.index()]; }
    float outputPeak() const { return outputPeak_; }

    void AfterLateUpdate() override;

    // Plumbing for AudioSource and AudioListener.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void PlayOneShot(AudioSource& source, const AudioClip& clip, float volumeScale);
    void StopOneShots(const AudioSource& source);
    bool HasOneShots(const AudioSource& source) const;
    void SetListener(AudioListener* listener) { listener_ = listener; }
    void ClearListener(const AudioListener* listener);

private:
    struct OneShot {
        AudioVoice voice;
        ObjectId source;
    };
    struct Gains {
        float left;
        float right;
    };

    void MixChunk(int frames);
    void MixVoice(const AudioSource& source, AudioVoice& voice, bool loop, int frames);
    Gains SpatialGains(const AudioSource& source) const;
    float* GroupBuffer(const AudioSource& source);
    const AudioMixerGroup& GroupOf(const AudioSource& source) const;
    void SumGroups(int frames);

    World& world_;
    std::unique_ptr<AudioDevice> device_;
    AudioMixer ownMixer_;
    AudioMixer* mixer_ = &ownMixer_;
    AudioClipLibrary clips_;
    std::vector<AudioSource*> sources_;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    AudioListener* listener_ = nullptr;
    std::vector<float> groupBuffers_; // kGroupCount blocks of kChunkFrames stereo frames
    std::vector<float> output_;
    std::array<float, AudioMixer::kGroupCount> groupPeaks_{};
    float outputPeak_ = 0.0f;
    double pendingFrames_ = 0.0;
    bool warnedFull_ = false;
};

} // namespace engine

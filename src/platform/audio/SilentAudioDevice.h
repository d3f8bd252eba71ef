#pragma once
#include "platform/audio/AudioDevice.h"

#include <cstdint>

namespace engine {

// Takes the mixed sound and drops it; headless runs and tests mix exactly as with sound.
class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(int sampleRate = 48000) : sampleRate_(sampleRate) {}

    int sampleRate() const override { return sampleRate_; }
    std::string_view name() const override { return "silent"; }
    void Submit(const float* frames, int frameCount) override;

    int64_t framesSubmitted() const { return framesSubmitted_; }

private:
    int sampleRate_;
    int64_t framesSubmitted_ = 0;
};

} // namespace engine

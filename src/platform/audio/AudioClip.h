#pragma once
#include "platform/core/Asset.h"

#include <string_view>
#include <vector>

namespace engine {

// Decoded sound: frames of one or two channels as floats from -1 to 1, interleaved.
class AudioClip final : public Asset {
public:
    AudioClip(std::string_view name, int channels, int frequency, std::vector<float> samples);

    int channels() const { return channels_; }
    int frequency() const { return frequency_; } // frames per second
    int frames() const { return frames_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
    const float* data() const { return samples_.data(); }
    // Channel 1 of a mono clip reads channel 0.
    float Sample(int frame, int channel) const { return samples_[frame * channels_ + (channel < channels_ ? channel : 0)]; }

private:
    int channels_;
    int frequency_;
    int frames_;
    std::vector<float> samples_;
};

} // namespace engine

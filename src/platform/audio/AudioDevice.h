#pragma once
#include <memory>
#include <string_view>

namespace engine {

// Where mixed sound goes: stereo frames, interleaved, -1 to 1, handed over once per frame
// by the AudioSystem. Implementations: the SDL output device and the silent one.
class AudioDevice {
public:
    static constexpr int kChannels = 2;

    virtual ~AudioDevice() = default;
    virtual int sampleRate() const = 0;
    virtual std::string_view name() const = 0;
    virtual void Submit(const float* frames, int frameCount) = 0;

    // The system's sound output, or the silent device (with a log line) when none opens.
    static std::unique_ptr<AudioDevice> OpenDefault();
};

} // namespace engine

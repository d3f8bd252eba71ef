#pragma once
#include "platform/audio/AudioDevice.h"

#include <memory>
#include <string>

namespace engine {

// The SDL sound output. The game thread submits each frame's mix into a ring buffer; SDL's
// audio thread pulls from it (silence when it runs dry; what does not fit is dropped).
class SdlAudioDevice final : public AudioDevice {
public:
    // Null, with SDL's reason in 'error', when no output device opens.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

    int sampleRate() const override;
    std::string_view name() const override { return "SDL"; }
    void Submit(const float* frames, int frameCount) override;

    struct State;

private:
    explicit SdlAudioDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace engine

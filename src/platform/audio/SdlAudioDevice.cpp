#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace engine {

namespace {

constexpr int kRequestedRate = 48000;
constexpr int kDeviceFrames = 1024;   // frames SDL asks for per callback
constexpr int kBufferedSeconds = 1;   // ring size; a frame's mix is far shorter

} // namespace

// Single producer (game thread) and single consumer (SDL's audio thread).
struct SdlAudioDevice::State {
    SDL_AudioDeviceID device = 0;
    int sampleRate = kRequestedRate;
    std::vector<float> ring;
    std::atomic<size_t> readIndex{0};  // in samples, grows forever
    std::atomic<size_t> writeIndex{0};

    static void Pull(void* user, Uint8* stream, int length)
    {
        auto& state = *static_cast<State*>(user);
        auto* out = reinterpret_cast<float*>(stream);
        const size_t wanted = static_cast<size_t>(length) / sizeof(float);
        size_t read = state.readIndex.load(std::memory_order_relaxed);
        const size_t available = state.writeIndex.load(std::memory_order_acquire) - read;
        const size_t taken = std::min(wanted, available);
        for (size_t i = 0; i < taken; ++i)
            out[i] = state.ring[(read + i) % state.ring.size()];
        std::fill(out + taken, out + wanted, 0.0f);
        state.readIndex.store(read + taken, std::memory_order_release);
    }
};

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// SDL opens ALSA itself, which writes its own complaints to the terminal on a machine with
// no sound card; the failure reaches the log through SDL's error instead. The library
// stays loaded, so SDL finds the same copy with the quiet handler in place.
void QuietAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&IgnoreAlsaMessage);
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error)
{
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto state = std::make_unique<State>();
    SDL_AudioSpec wanted{};
    wanted.freq = kRequestedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kDeviceFrames;
    wanted.callback = &State::Pull;
    wanted.userdata = state.get();
    SDL_AudioSpec obtained{};
    state->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (state->device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    state->sampleRate = obtained.freq;
    state->ring.assign(static_cast<size_t>(obtained.freq) * kChannels * kBufferedSeconds, 0.0f);
    SDL_PauseAudioDevice(state->device, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(state)));
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlAudioDevice::~SdlAudioDevice()
{
    SDL_CloseAudioDevice(state_->device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::sampleRate() const { return state_->sampleRate; }

void SdlAudioDevice::Submit(const float* frames, int frameCount)
{
    State& s = *state_;
    const size_t count = static_cast<size_t>(frameCount) * kChannels;
    const size_t write = s.writeIndex.load(std::memory_order_relaxed);
    const size_t used = write - s.readIndex.load(std::memory_order_acquire);
    // When the device falls behind, the newest sound wins: the rest of this block is dropped.
    const size_t room = s.ring.size() - std::min(used, s.ring.size());
    const size_t kept = std::min(count, room);
    for (size_t i = 0; i < kept; ++i)
        s.ring[(write + i) % s.ring.size()] = frames[i];
    s.writeIndex.store(write + kept, std::memory_order_release);
}

} // namespace engine

/*
 * Picks the sound output: SDL first, then the silent device with the reason logged, so the caller
 * gets a device either way.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"

#include <string>

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault()
{
    std::string error;
    if (auto device = SdlAudioDevice::Open(error))
        return device;
    Debug::LogWarning("Audio: no sound device (" + error + "), playing silently");
    return std::make_unique<SilentAudioDevice>();
}

} // namespace engine

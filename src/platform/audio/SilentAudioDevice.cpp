/*
 * Discards the submitted samples and just counts their frames.
 */
#include "platform/audio/SilentAudioDevice.h"

namespace engine {

void SilentAudioDevice::Submit(const float* frames, int frameCount)
{
    (void)frames;
    framesSubmitted_ += frameCount;
}

} // namespace engine

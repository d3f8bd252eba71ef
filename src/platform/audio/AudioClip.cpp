/*
 * Builds a clip from interleaved samples and derives its frame count.
 */
#include "platform/audio/AudioClip.h"

#include <utility>

namespace engine {

// frames_ is declared before samples_, so the size is read before the vector is moved from. Five
// stereo samples give 2 frames.
AudioClip::AudioClip(std::string_view name, int channels, int frequency, std::vector<float> samples)
    : channels_(channels < 1 ? 1 : channels),
      frequency_(frequency),
      frames_(static_cast<int>(samples.size()) / (channels < 1 ? 1 : channels)),
      samples_(std::move(samples))
{
    SetName(name);
}

} // namespace engine

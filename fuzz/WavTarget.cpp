/*
 * Parses the input as a clip and checks its format and then each sample; a refusal passes if it
 * gives a reason.
 */
#include "FuzzTargets.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"

#include <cstdint>

namespace fuzzing {

std::string CheckWav(std::string_view input)
{
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    std::string error;
    const auto clip = engine::WavReader::Parse(bytes, "fuzz", error);
    if (!clip)
        return error.empty() ? "refused without a reason" : "";
    if (clip->channels() < 1 || clip->channels() > 2 || clip->frequency() <= 0 || clip->frames() < 0)
        return "a clip of " + std::to_string(clip->channels()) + " channels at " + std::to_string(clip->frequency()) +
               " Hz";
    // Widened first, so the product is taken in 64 bits: 100 frames of 2 channels make 200
    // samples.
    const int64_t samples = int64_t{clip->frames()} * clip->channels();
    // The negated test also catches NaN, which fails both comparisons.
    for (int64_t i = 0; i < samples; ++i)
        if (!(clip->data()[i] >= -1.0f && clip->data()[i] <= 1.0f))
            return "a sample outside -1 to 1 at " + std::to_string(i);
    return "";
}

} // namespace fuzzing

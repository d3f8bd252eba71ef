#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// A strict reader of RIFF WAVE files: uncompressed PCM, 8 or 16 bits, mono or stereo.
// Anything else, or a truncated file, is refused with a reason.
class WavReader {
public:
    // Null with the reason in 'error' when the bytes are not such a file.
    static std::unique_ptr<AudioClip> Parse(std::span<const uint8_t> bytes, std::string_view clipName, std::string& error);
    // Null, with "<path>: <reason>" in the log, when the file cannot be read or parsed.
    static std::unique_ptr<AudioClip> Load(const std::string& path, std::string_view clipName);
};

} // namespace engine

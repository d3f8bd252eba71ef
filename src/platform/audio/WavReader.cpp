/*
 * Turns the bytes of a WAV file into an AudioClip of float samples. Load reads the file and logs
 * failures with its path; Parse walks the chunks in memory and reports failures through its error
 * string. The format chunk has to come first, because CheckFormat's result tells Decode how to
 * read the data chunk. The first data chunk ends the walk, and chunks with other tags are skipped.
 */
#include "platform/audio/WavReader.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;

struct Format {
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p)
{
    // Each byte is widened before shifting; a top byte of 128 or more shifted by 24 as a plain int
    // would reach the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
// The caller must make sure that four bytes are readable at p.
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Empty when the format chunk is acceptable, otherwise the reason.
std::string CheckFormat(std::span<const uint8_t> chunk, Format& format)
{
    // The fields read below end at byte 16; longer format chunks pass and their extra bytes are
    // ignored.
    if (chunk.size() < 16)
        return "format chunk too short";
    if (ReadU16(chunk.data()) != kFormatPcm)
        return "not uncompressed PCM";
    format.channels = ReadU16(chunk.data() + 2);
    format.sampleRate = ReadU32(chunk.data() + 4);
    format.blockAlign = ReadU16(chunk.data() + 12);
    format.bitsPerSample = ReadU16(chunk.data() + 14);
    if (format.channels != 1 && format.channels != 2)
        return "only mono and stereo are supported";
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        return "only 8 and 16 bits per sample are supported";
    if (format.sampleRate < 1000 || format.sampleRate > 192000)
        return "sample rate out of range";
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. The check also rules out zero, which Parse
    // and Decode divide by.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8)
        return "block alignment does not match the format";
    return {};
}

std::vector<float> Decode(std::span<const uint8_t> data, const Format& format)
{
    const size_t bytesPerSample = format.bitsPerSample / 8;
    // Whole frames times channels: 400 bytes of 16-bit stereo are 100 frames, so 200 interleaved
    // samples.
    const size_t count = data.size() / format.blockAlign * format.channels;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = data.data() + i * bytesPerSample;
        // 8-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0; 16-bit ones
        // are signed, so -32768 becomes -1.
        samples[i] = bytesPerSample == 1 ? (static_cast<float>(p[0]) - 128.0f) / 128.0f
                                         : static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.0f;
    }
    return samples;
}

} // namespace

std::unique_ptr<AudioClip> WavReader::Parse(std::span<const uint8_t> bytes, std::string_view clipName, std::string& error)
{
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    std::optional<Format> format;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        const uint32_t size = ReadU32(header + 4);
        // The loop condition guarantees eight bytes after 'at', so the subtraction cannot wrap,
        // whereas adding a huge size to 'at' might.
        if (size > bytes.size() - at - 8) {
            error = "chunk runs past the end of the file";
            return nullptr;
        }
        const std::span<const uint8_t> chunk = bytes.subspan(at + 8, size);
        if (Tag(header, "fmt ")) {
            Format read;
            error = CheckFormat(chunk, read);
            if (!error.empty())
                return nullptr;
            format = read;
        } else if (Tag(header, "data")) {
            if (!format) {
                error = "data chunk before the format chunk";
                return nullptr;
            }
            if (size % format->blockAlign != 0) {
                error = "data chunk holds a partial frame";
                return nullptr;
            }
            return std::make_unique<AudioClip>(clipName, format->channels, static_cast<int>(format->sampleRate),
                                               Decode(chunk, *format));
        }
        // A 5-byte chunk advances by 8 + 5 + 1 = 14; without the pad byte the next header would be
        // read one byte early.
        at += 8 + size + (size & 1u); // chunks are padded to even sizes
    }
    // Reached when the chunks run out, or when fewer than eight bytes are left for another header.
    error = format ? "no data chunk" : "no format chunk";
    return nullptr;
}

std::unique_ptr<AudioClip> WavReader::Load(const std::string& path, std::string_view clipName)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogError(path + ": cannot open the sound file");
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = Parse(bytes, clipName, error);
    if (!clip)
        Debug::LogError(path + ": " + error);
    return clip;
}

} // namespace engine

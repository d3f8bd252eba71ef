#pragma once
#include <string>
#include <string_view>

namespace slowfire {

// The byte envelope of the save files, which other builds of the game and the cloud copy read:
// a stream header (00, root id 1, header id -1, version 1.0), one string record (06, object
// id 1, the text's length in bytes as a 7-bit varint of 1 to 5 bytes, low group first), the
// UTF-8 JSON text, and the end-of-message byte 0B.
class SaveEnvelope {
public:
    // Bytes before the length: the stream header (17) and the string record's head (5).
    static constexpr size_t kHeadSize = 22;
    static constexpr size_t kMaxLengthBytes = 5;

    // 'bytes' becomes the envelope around 'text'; its buffer is reused.
    static void Encode(std::string_view text, std::string& bytes);
    // The text inside 'bytes' when they hold exactly this layout (the length within the file,
    // a varint of at most 5 bytes for a 32-bit length, 0B as the very last byte); false with
    // 'fault' saying what is wrong otherwise.
    static bool Decode(std::string_view bytes, std::string_view& text, std::string& fault);
};

} // namespace slowfire

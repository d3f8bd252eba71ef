#include "persistence/SaveEnvelope.h"

#include <cstdint>

namespace slowfire {

namespace {

constexpr char kHead[SaveEnvelope::kHeadSize] = {
    0x00,                                            // record type: stream header
    0x01, 0x00, 0x00, 0x00,                          // root object id 1
    char(0xFF), char(0xFF), char(0xFF), char(0xFF), // header id -1
    0x01, 0x00, 0x00, 0x00,                          // major version 1
    0x00, 0x00, 0x00, 0x00,                          // minor version 0
    0x06,                                            // record type: string object
    0x01, 0x00, 0x00, 0x00,                          // object id 1
};
constexpr char kEnd = 0x0B; // record type: end of message

void AppendLength(uint32_t length, std::string& bytes)
{
    while (length >= 0x80) {
        bytes.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    bytes.push_back(static_cast<char>(length));
}

bool Refuse(std::string& fault)
{
    fault = "the text length is no 32-bit length of at most 5 bytes";
    return false;
}

// The length at 'at', moving 'at' past it; false for a cut or over-long varint.
bool ReadLength(std::string_view bytes, size_t& at, uint32_t& length, std::string& fault)
{
    length = 0;
    for (size_t i = 0; i < SaveEnvelope::kMaxLengthBytes; ++i) {
        if (at >= bytes.size()) {
            fault = "the file ends inside the text length";
            return false;
        }
        const auto byte = static_cast<uint8_t>(bytes[at++]);
        length |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
        // A fifth byte may carry only the 3 bits left of a 31-bit length.
        if ((byte & 0x80) == 0)
            return i + 1 < SaveEnvelope::kMaxLengthBytes || byte <= 0x07 || Refuse(fault);
    }
    return Refuse(fault);
}

} // namespace

void SaveEnvelope::Encode(std::string_view text, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(kHeadSize + kMaxLengthBytes + text.size() + 1);
    bytes.append(kHead, kHeadSize);
    AppendLength(static_cast<uint32_t>(text.size()), bytes);
    bytes.append(text);
    bytes.push_back(kEnd);
}

bool SaveEnvelope::Decode(std::string_view bytes, std::string_view& text, std::string& fault)
{
    if (bytes.size() < kHeadSize || bytes.substr(0, kHeadSize) != std::string_view(kHead, kHeadSize)) {
        fault = bytes.empty() ? "the file is empty" : "the file does not start with the save header";
        return false;
    }
    size_t at = kHeadSize;
    uint32_t length = 0;
    if (!ReadLength(bytes, at, length, fault))
        return false;
    const size_t left = bytes.size() - at;
    if (left < size_t{length} + 1) {
        fault = "the text length runs past the end of the file";
        return false;
    }
    if (left > size_t{length} + 1) {
        fault = "bytes follow the end of the record";
        return false;
    }
    if (bytes.back() != kEnd) {
        fault = "the file does not end with the end-of-message byte";
        return false;
    }
    text = bytes.substr(at, length);
    return true;
}

} // namespace slowfire

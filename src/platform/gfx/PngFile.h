#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Screenshots: RGBA pixels, top row first, written as a PNG file.
namespace PngFile {

// False (logged) when the file cannot be written.
bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace PngFile
} // namespace engine

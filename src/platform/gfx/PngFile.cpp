/*
 * Checks that the buffer holds a whole picture, then has stb_image_write encode it.
 */
#include "platform/gfx/PngFile.h"

#include "platform/core/Log.h"

#include <stb_image_write.h>

namespace engine {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba)
{
    // The cast makes the whole product size_t, not int. A longer buffer passes, its tail unused.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Debug::LogError("Screenshot: no picture to write");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace engine

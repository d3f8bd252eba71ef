#include "platform/gfx/SpriteTextures.h"

#include "platform/core/SpriteRef.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr int kSide = 128; // pixels

// White with the coverage in alpha: 'inner' to 1 of the radius is filled, with one pixel of
// soft edge on each side.
GLuint MakeRoundTexture(float inner)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4, 255);
    const float half = kSide * 0.5f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float r = std::hypot(x + 0.5f - half, y + 0.5f - half);
            const float outer = std::clamp(half - 1.0f - r, 0.0f, 1.0f);
            const float hole = std::clamp(r - (inner * half - 1.0f), 0.0f, 1.0f);
            pixels[(static_cast<size_t>(y) * kSide + x) * 4 + 3] = static_cast<uint8_t>(255.0f * outer * hole);
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return texture;
}

void* AsTextureId(GLuint texture) { return reinterpret_cast<void*>(static_cast<intptr_t>(texture)); }

} // namespace

SpriteTextures::~SpriteTextures()
{
    if (circle_)
        glDeleteTextures(1, &circle_);
    if (ring_)
        glDeleteTextures(1, &ring_);
}

void SpriteTextures::Initialize()
{
    circle_ = MakeRoundTexture(0.0f);
    ring_ = MakeRoundTexture(0.86f);
}

void* SpriteTextures::Find(const SpriteRef& sprite)
{
    if (sprite.name == "Circle")
        return AsTextureId(circle_);
    if (sprite.name == "Ring")
        return AsTextureId(ring_);
    return nullptr;
}

} // namespace engine

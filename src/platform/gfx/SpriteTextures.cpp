#include "platform/gfx/SpriteTextures.h"

#include "platform/core/SpriteRef.h"
#include "platform/data/LoadContext.h"
#include "platform/ui/SpriteShape.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr int kSide = 128; // pixels

GLuint MakeTexture(const std::vector<uint8_t>& pixels)
{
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

// White, with the coverage (0 to 1) of the pixel centred on (x, y) in alpha.
template <class Coverage>
GLuint MakeShapeTexture(Coverage coverage)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(kSide) * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            pixels[(static_cast<size_t>(y) * kSide + x) * 4 + 3] =
                static_cast<uint8_t>(255.0f * coverage(x + 0.5f, y + 0.5f));
    return MakeTexture(pixels);
}

// 'inner' to 1 of the radius is filled, with one pixel of soft edge on each side.
GLuint MakeRoundTexture(float inner)
{
    const float half = kSide * 0.5f;
    return MakeShapeTexture([=](float x, float y) {
        const float r = std::hypot(x - half, y - half);
        const float outer = std::clamp(half - 1.0f - r, 0.0f, 1.0f);
        const float hole = std::clamp(r - (inner * half - 1.0f), 0.0f, 1.0f);
        return outer * hole;
    });
}

// A triangle pointing up (the image's top row comes first), its base near the bottom.
GLuint MakeArrowTexture()
{
    const float margin = kSide * 0.1f;
    const float height = kSide - 2.0f * margin;
    const float slope = 0.5f * (kSide - 2.0f * margin) / height; // half-width per pixel down
    const float edge = 1.0f / std::hypot(1.0f, slope);           // from across to along the slanted edge
    return MakeShapeTexture([=](float x, float y) {
        const float down = y - margin;
        const float side = (down * slope - std::fabs(x - kSide * 0.5f)) * edge;
        return std::clamp(std::min(std::min(side, height - down), down) + 0.5f, 0.0f, 1.0f);
    });
}

// How much of the pixel centred on (x, y) a box covers, with one pixel of soft edge.
float BoxCoverage(const SpriteShape::Box& box, float x, float y)
{
    const auto across = [](float at, float from, float to) {
        return std::clamp(std::min(at - from * kSide, to * kSide - at) + 0.5f, 0.0f, 1.0f);
    };
    return across(x, box.min.x, box.max.x) * across(y, box.min.y, box.max.y);
}

GLuint MakeBoxesTexture(const SpriteShape& shape)
{
    return MakeShapeTexture([&](float x, float y) {
        float coverage = 0.0f;
        for (const SpriteShape::Box& box : shape.boxes)
            coverage = std::max(coverage, BoxCoverage(box, x, y));
        return coverage;
    });
}

// Four short strokes on the diagonals, clear of the middle: the mark of a hit round the
// crosshair.
GLuint MakeHitMarkTexture()
{
    const float half = kSide * 0.5f;
    return MakeShapeTexture([=](float x, float y) {
        const float dx = std::fabs(x - half);
        const float dy = std::fabs(y - half);
        const float across = std::fabs(dx - dy) * 0.70710678f; // distance from the diagonal
        const float along = (dx + dy) * 0.70710678f;
        const float stroke = std::clamp(kSide * 0.045f - across + 0.5f, 0.0f, 1.0f);
        const float reach = std::clamp(std::min(along - half * 0.45f, half * 0.95f - along) + 0.5f, 0.0f, 1.0f);
        return stroke * reach;
    });
}

void* AsTextureId(GLuint texture) { return reinterpret_cast<void*>(static_cast<intptr_t>(texture)); }

} // namespace

SpriteTextures::~SpriteTextures()
{
    if (circle_)
        glDeleteTextures(1, &circle_);
    if (ring_)
        glDeleteTextures(1, &ring_);
    if (arrow_)
        glDeleteTextures(1, &arrow_);
    for (auto& [name, texture] : drawnShapes_)
        if (texture)
            glDeleteTextures(1, &texture);
    if (hitMark_)
        glDeleteTextures(1, &hitMark_);
}

void SpriteTextures::Initialize(const AssetResolver* shapes)
{
    shapes_ = shapes;
    circle_ = MakeRoundTexture(0.0f);
    ring_ = MakeRoundTexture(0.86f);
    arrow_ = MakeArrowTexture();
    hitMark_ = MakeHitMarkTexture();
}

void* SpriteTextures::Find(const SpriteRef& sprite)
{
    if (sprite.name == "Circle")
        return AsTextureId(circle_);
    if (sprite.name == "Ring")
        return AsTextureId(ring_);
    if (sprite.name == "Arrow")
        return AsTextureId(arrow_);
    if (sprite.name == "HitMark")
        return AsTextureId(hitMark_);
    auto drawn = drawnShapes_.find(sprite.name);
    if (drawn == drawnShapes_.end()) {
        const auto* shape = shapes_ ? dynamic_cast<const SpriteShape*>(shapes_->FindAsset(sprite.name)) : nullptr;
        drawn = drawnShapes_.emplace(sprite.name, shape ? MakeBoxesTexture(*shape) : 0).first;
    }
    return drawn->second ? AsTextureId(drawn->second) : nullptr;
}

} // namespace engine

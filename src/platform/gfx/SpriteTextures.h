#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

class AssetResolver;
struct SpriteRef;

// The built-in sprites, drawn in code when the window opens: "Circle" (a disc with a soft
// edge) and "Ring" (its outline), for round buttons and sticks, and "Arrow" (a triangle
// pointing up) for the HUD's pointers, "HitMark" (four diagonal strokes round an empty
// middle) for hits. Any other name is a SpriteShape asset of the content, drawn the first
// time it is asked for. Needs the window's context.
class SpriteTextures {
public:
    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    void Initialize(const AssetResolver* shapes = nullptr);
    // The texture (an ImTextureID) for a sprite; null for a name it does not know.
    void* Find(const SpriteRef& sprite);

private:
    uint32_t circle_ = 0;
    uint32_t ring_ = 0;
    uint32_t arrow_ = 0;
    uint32_t hitMark_ = 0;
    const AssetResolver* shapes_ = nullptr;
    std::unordered_map<std::string, uint32_t> drawnShapes_; // 0 for a name with no shape
};

} // namespace engine

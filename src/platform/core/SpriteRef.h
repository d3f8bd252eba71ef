#pragma once
#include <string>

namespace engine {

// A 2D image by its name in content/; the app resolves it to a texture.
struct SpriteRef {
    std::string name;

    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

} // namespace engine

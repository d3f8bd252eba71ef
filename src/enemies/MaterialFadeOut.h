#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class Renderer;
}

namespace slowfire {

// timer scaled seconds after its first frame, turns its renderers see-through white.
class MaterialFadeOut : public engine::Component {
public:
    std::vector<engine::Handle<engine::Renderer>> objects;
    float timer = 1.0f; // scaled seconds
    float alphaValue = 0.35f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("objects", objects);
        v.Field("timer", timer);
        v.Field("alphaValue", alphaValue);
    }

    void Awake() override;
    void Start() override;

private:
    void Fade();
};

} // namespace slowfire

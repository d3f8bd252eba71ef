#pragma once
#include "platform/core/Component.h"
#include "platform/render/PostProcessSettings.h"

namespace engine {

// A global screen look blended in by its weight; volumes apply in priority order, higher
// last (RenderSystem::BlendedPostProcess). Time control blends the weight in and out.
class PostProcessVolume : public Component {
public:
    float weight = 1.0f; // 0 no effect, 1 full; clamped when blended
    int priority = 0;
    PostProcessSettings settings;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weight", weight);
        v.Field("priority", priority);
        v.Field("settings", settings);
    }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine

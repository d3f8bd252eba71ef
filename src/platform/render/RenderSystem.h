#pragma once
#include "platform/core/WorldSystem.h"
#include "platform/render/PostProcessSettings.h"

#include <type_traits>
#include <vector>

namespace engine {

class Camera;
class LineRenderer;
class ParticleEffect;
class PostProcessVolume;
class Renderer;
class Trail;
class World;

// The rendering state of a world: the enabled cameras, renderers, effects and volumes, for
// the app to draw and for visibility queries. After LateUpdate it steps particles and
// trails, each by its own clock. Lists may hold null while a step runs.
class RenderSystem final : public WorldSystem {
public:
    static RenderSystem& Ensure(World& world);
    explicit RenderSystem(World& world);

    template <class T>
    void Add(T& item)
    {
        List<T>().push_back(&item);
    }
    template <class T>
    void Remove(T& item);
    template <class T>
    const std::vector<T*>& All() const
    {
        return const_cast<RenderSystem*>(this)->List<T>();
    }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    // The enabled camera tagged "MainCamera", or the first enabled camera of the world.
    Camera* mainCamera() const;
    // The first enabled camera with a drawnRoot, or null.
    Camera* overlayCamera() const;
    // Every enabled volume blended over the defaults by weight, lowest priority first.
    PostProcessSettings BlendedPostProcess() const;

    void AfterLateUpdate() override;

private:
    template <class T>
    std::vector<T*>& List()
    {
        if constexpr (std::is_same_v<T, Camera>)
            return cameras_;
        else if constexpr (std::is_same_v<T, Renderer>)
            return renderers_;
        else if constexpr (std::is_same_v<T, ParticleEffect>)
            return effects_;
        else if constexpr (std::is_same_v<T, Trail>)
            return trails_;
        else if constexpr (std::is_same_v<T, LineRenderer>)
            return lineRenderers_;
        else {
            static_assert(std::is_same_v<T, PostProcessVolume>, "not a rendering component");
            return volumes_;
        }
    }
    template <class T>
    static void Compact(std::vector<T*>& list);

    World& world_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<ParticleEffect*> effects_;
    std::vector<Trail*> trails_;
    std::vector<LineRenderer*> lineRenderers_;
    mutable std::vector<PostProcessVolume*> volumes_; // kept in priority order when blended
    bool stepping_ = false;
};

template <class T>
void RenderSystem::Remove(T& item)
{
    std::vector<T*>& list = List<T>();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it != &item)
            continue;
        if (stepping_)
            *it = nullptr;
        else
            list.erase(it);
        return;
    }
}

} // namespace engine

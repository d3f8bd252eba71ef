#include "platform/render/RenderSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Trail.h"

#include <algorithm>

namespace engine {

// Room for what a level and its pools show at once (tracers, trails, impacts), so enabling
// them never grows the lists in play.
constexpr size_t kReservedPerKind = 1024;

RenderSystem::RenderSystem(World& world) : world_(world)
{
    renderers_.reserve(kReservedPerKind);
    effects_.reserve(kReservedPerKind);
    trails_.reserve(kReservedPerKind);
}

RenderSystem& RenderSystem::Ensure(World& world)
{
    if (RenderSystem* system = world.GetSystem<RenderSystem>())
        return *system;
    return world.AddSystem<RenderSystem>(world);
}

Camera* RenderSystem::mainCamera() const
{
    Camera* first = nullptr;
    for (Camera* camera : cameras_) {
        if (!camera)
            continue;
        if (camera->gameObject().CompareTag("MainCamera"))
            return camera;
        if (!camera->drawnRoot)
            first = first ? first : camera;
    }
    return first;
}

Camera* RenderSystem::overlayCamera() const
{
    for (Camera* camera : cameras_)
        if (camera && camera->drawnRoot)
            return camera;
    return nullptr;
}

PostProcessSettings RenderSystem::BlendedPostProcess() const
{
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < volumes_.size(); ++i)
        for (size_t j = i; j > 0 && volumes_[j - 1] && volumes_[j] && volumes_[j - 1]->priority > volumes_[j]->priority; --j)
            std::swap(volumes_[j - 1], volumes_[j]);
    PostProcessSettings blended;
    for (const PostProcessVolume* volume : volumes_)
        if (volume)
            blended = PostProcessSettings::Lerp(blended, volume->settings, Mathf::Clamp01(volume->weight));
    return blended;
}

void RenderSystem::AfterLateUpdate()
{
    stepping_ = true;
    // By index: a collision handler may enable another effect (stepped from the next frame).
    const float scaled = world_.time.deltaTime;
    for (size_t i = 0, n = effects_.size(); i < n; ++i)
        if (ParticleEffect* effect = effects_[i])
            effect->Simulate(effect->FrameDelta());
    for (size_t i = 0, n = trails_.size(); i < n; ++i)
        if (Trail* trail = trails_[i])
            trail->Simulate(scaled);
    stepping_ = false;
    Compact(effects_);
    Compact(trails_);
    Compact(cameras_);
    Compact(renderers_);
    Compact(volumes_);
}

template <class T>
void RenderSystem::Compact(std::vector<T*>& list)
{
    std::erase(list, nullptr);
}

} // namespace engine

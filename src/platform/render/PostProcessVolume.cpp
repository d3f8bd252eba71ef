/*
 * Keeps the volume in the RenderSystem's list only while enabled, so a disabled one takes no part
 * in blending.
 */
#include "platform/render/PostProcessVolume.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace engine {

void PostProcessVolume::OnEnable() { RenderSystem::Ensure(world()).Add(*this); }

void PostProcessVolume::OnDisable()
{
    if (RenderSystem* system = world().GetSystem<RenderSystem>())
        system->Remove(*this);
}

} // namespace engine

/*
 * Enters the rendering classes in a TypeRegistry under the kinds asset and component, which is how
 * designer data comes to name them. Two of the components also expose methods under string names.
 */
#include "platform/render/RenderTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/Renderer.h"
#include "platform/render/Trail.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& types)
{
    types.AddAsset<Material>();
    types.AddComponent<Camera>();
    types.AddComponent<Renderer>();
    types.AddComponent<LineRenderer>();
    // Each Operation ties a string to a member function. The string is separate from the C++ name,
    // so renaming the method alone leaves the name seen by data unchanged.
    types.AddComponent<ParticleEffect>()
        .Operation("Play", &ParticleEffect::Play)
        .Operation("Stop", &ParticleEffect::Stop)
        .Operation("StopAndClear", &ParticleEffect::StopAndClear)
        .Operation("Clear", &ParticleEffect::Clear);
    types.AddComponent<Trail>().Operation("Clear", &Trail::Clear);
    types.AddComponent<PostProcessVolume>();
}

} // namespace engine

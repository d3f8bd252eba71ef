/*
 * Decides which material a renderer draws with and whether a camera sees it. Enabling adds the
 * renderer to the world's RenderSystem and disabling removes it; isVisible then tests the bounding
 * sphere against that system's cameras. The material is the renderer's own copy if there is one,
 * else the shared one, else a single default built on first use.
 */
#include "platform/render/Renderer.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>

namespace engine {

namespace {

const Material& DefaultMaterial()
{
    static const Material material;
    return material;
}

} // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::OnEnable() { RenderSystem::Ensure(world()).Add(*this); }

void Renderer::OnDisable()
{
    if (RenderSystem* system = world().GetSystem<RenderSystem>())
        system->Remove(*this);
}

Material& Renderer::material()
{
    if (!own_) {
        // The copy is taken once, so later edits to the shared material do not show here until
        // SetSharedMaterial drops the copy.
        own_ = std::make_unique<Material>(sharedMaterial ? *sharedMaterial : DefaultMaterial());
        own_->SetName((sharedMaterial ? sharedMaterial->name() : std::string("Default")) + " (Instance)");
    }
    return *own_;
}

void Renderer::SetSharedMaterial(Material* material)
{
    sharedMaterial = material;
    // Destroys the copy, so a reference obtained earlier from material() dangles after this.
    own_.reset();
}

const Material& Renderer::drawnMaterial() const
{
    if (own_)
        return *own_;
    return sharedMaterial ? *sharedMaterial : DefaultMaterial();
}

bool Renderer::isVisible() const
{
    if (!isActiveAndEnabled())
        return false;
    const RenderSystem* system = world().GetSystem<RenderSystem>();
    if (!system)
        return false;
    return std::any_of(system->cameras().begin(), system->cameras().end(),
                       [this](const Camera* camera) { return camera && IsVisibleFrom(*camera); });
}

bool Renderer::IsVisibleFrom(const Camera& camera) const
{
    return isActiveAndEnabled() && camera.SeesSphere(boundsCentre(), boundsRadius());
}

Vector3 Renderer::boundsCentre() const { return transform().position(); }

float Renderer::boundsRadius() const
{
    // Half the diagonal of the scaled box: size (1, 1, 1) at scale 2 gives (2, 2, 2), magnitude
    // about 3.46 and radius about 1.73.
    return Vector3::Scale(size, transform().lossyScale()).magnitude() * 0.5f;
}

} // namespace engine

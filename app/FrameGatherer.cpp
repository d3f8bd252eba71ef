/*
 * Copies what the world shows into a flat draw list. Gather clears the list, sets the views and
 * then lets a helper for each kind of object append meshes, billboards or lines; the helpers only
 * add and rely on that clearing. Objects below the overlay camera's root go to a mesh list of
 * their own, with its own view.
 */
#include "FrameGatherer.h"

#include "platform/core/World.h"
#include "platform/gfx/DrawList.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Trail.h"

#include <algorithm>

namespace slowfire {
namespace {

using engine::DrawList;
using engine::DrawShape;
using engine::Vector3;

constexpr float kParticleShrink = 2.0f / 3.0f;

void SetView(const engine::Camera& camera, DrawList::View& view)
{
    view.position = camera.transform().position();
    view.rotation = camera.transform().rotation();
    view.fieldOfView = camera.fieldOfView;
    view.nearClipPlane = camera.nearClipPlane;
    view.farClipPlane = camera.farClipPlane;
}

// Climbs the parent chain. A transform counts as under itself, so a renderer on the root is
// overlaid too.
bool IsUnder(const engine::Transform& transform, const engine::Transform& root)
{
    for (const engine::Transform* t = &transform; t; t = t->parent())
        if (t == &root)
            return true;
    return false;
}

// A capsule is a cylinder between two half-spheres; its size is the whole capsule's.
void AddCapsule(const DrawList::Mesh& whole, std::vector<DrawList::Mesh>& meshes)
{
    // A capsule of size 1 x 2 x 1 has width 1 and body 1: a cylinder 1 high with spheres 0.5 above
    // and below the centre, 2 in all. When it is lower than it is wide, body stays 0 and both
    // spheres sit at the centre.
    const float width = std::max(whole.scale.x, whole.scale.z);
    const float body = std::max(whole.scale.y - width, 0.0f);
    // Turned with the capsule, so the spheres stay on the ends of a tilted one.
    const Vector3 up = whole.rotation * Vector3::up() * (body * 0.5f);
    DrawList::Mesh part = whole;
    part.shape = DrawShape::Cylinder;
    part.scale = {whole.scale.x, body, whole.scale.z};
    meshes.push_back(part);
    part.shape = DrawShape::Sphere;
    part.scale = {whole.scale.x, width, whole.scale.z};
    part.position = whole.position + up;
    meshes.push_back(part);
    part.position = whole.position - up;
    meshes.push_back(part);
}

// A capsule falls to Box here, but that shape is not drawn: AddRenderer hands it to AddCapsule,
// which sets the shape of each part.
DrawShape ShapeOf(engine::MeshKind mesh)
{
    switch (mesh) {
    case engine::MeshKind::Sphere:
        return DrawShape::Sphere;
    case engine::MeshKind::Cylinder:
        return DrawShape::Cylinder;
    case engine::MeshKind::Quad:
        return DrawShape::Quad;
    case engine::MeshKind::Box:
    case engine::MeshKind::Capsule:
        break;
    }
    return DrawShape::Box;
}

void AddRenderer(const engine::Renderer& renderer, std::vector<DrawList::Mesh>& meshes)
{
    if (!renderer.isActiveAndEnabled())
        return;
    const engine::Transform& t = renderer.transform();
    const engine::Material& material = renderer.drawnMaterial();
    const DrawList::Mesh mesh{ShapeOf(renderer.mesh), t.position(), t.rotation(),
                              Vector3::Scale(renderer.size, t.lossyScale()), material.color, material.emissionColor};
    if (renderer.mesh == engine::MeshKind::Capsule)
        AddCapsule(mesh, meshes);
    else
        meshes.push_back(mesh);
}

// A particle fades out and shrinks to a third of its size over its life, so a burst of
// impacts thins out instead of piling up in front of what was hit.
void AddParticles(const engine::ParticleEffect& effect, DrawList& frame)
{
    for (const engine::Particle& p : effect.particles()) {
        // A lifetime of 0 counts as fully aged, which avoids the division and leaves the particle
        // transparent. Halfway through its life a particle has half its alpha and 1 - 1/3 = 2/3 of
        // its size.
        const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        engine::Color color = p.color;
        color.a *= 1.0f - life;
        frame.billboards.push_back({p.position, p.size * (1.0f - kParticleShrink * life), color});
    }
}

// Segments from the oldest point to the newest, fading from the end colour to the start one.
void AddTrail(const engine::Trail& trail, DrawList& frame)
{
    for (int i = 1; i < trail.pointCount(); ++i) {
        const engine::TrailPoint& older = trail.GetPoint(i - 1);
        const engine::TrailPoint& newer = trail.GetPoint(i);
        // One colour for the whole segment, taken at its newer end: age 0.25 in a trail time of
        // 0.5 is halfway between the two colours. A trail time of 0 gives the start colour.
        const float life = trail.time > 0.0f ? newer.age / trail.time : 0.0f;
        frame.lines.push_back(
            {older.position, newer.position, engine::Color::Lerp(trail.startColor, trail.endColor, life)});
    }
}

void AddLines(const engine::LineRenderer& lines, DrawList& frame)
{
    if (!lines.isActiveAndEnabled())
        return;
    const engine::Transform& t = lines.transform();
    const engine::Color color = lines.sharedMaterial ? lines.sharedMaterial->color : engine::Color::white();
    const std::vector<Vector3>& vertices = lines.vertices();
    const std::vector<int>& indices = lines.indices();
    // Each pair of indices is one segment, so {0, 1, 1, 2} gives two, and an odd index at the end
    // is left out. Every index used must be valid in vertices.
    for (size_t i = 0; i + 1 < indices.size(); i += 2)
        frame.lines.push_back({t.TransformPoint(vertices[static_cast<size_t>(indices[i])]),
                               t.TransformPoint(vertices[static_cast<size_t>(indices[i + 1])]), color});
}

void AddLook(const engine::RenderSystem& system, DrawList& frame)
{
    const engine::PostProcessSettings look = system.BlendedPostProcess();
    frame.look.tint = look.colorTint;
    frame.look.saturation = look.saturation;
    frame.look.vignette = look.vignetteIntensity;
    frame.look.vignetteColor = look.vignetteColor;
}

} // namespace

bool FrameGatherer::Gather(const engine::World& world, DrawList& frame)
{
    // Cleared before the camera is looked for, so that without one the list does not keep the last
    // frame's content.
    frame.Clear();
    const engine::RenderSystem* system = world.GetSystem<engine::RenderSystem>();
    const engine::Camera* camera = system ? system->mainCamera() : nullptr;
    if (!camera)
        return false;
    SetView(*camera, frame.view);
    const engine::Camera* overlay = system->overlayCamera();
    // Settled before the renderers are walked, as the root decides which mesh list each goes to.
    // Without an overlay camera or a root, they all land in the main one.
    const engine::GameObject* overlayRoot = overlay ? overlay->drawnRoot.Get() : nullptr;
    if (overlayRoot) {
        SetView(*overlay, frame.overlayView);
        frame.hasOverlay = true;
    }
    for (const engine::Renderer* renderer : system->All<engine::Renderer>()) {
        if (!renderer)
            continue;
        const bool overlaid = overlayRoot && IsUnder(renderer->transform(), overlayRoot->transform());
        AddRenderer(*renderer, overlaid ? frame.overlayMeshes : frame.meshes);
    }
    for (const engine::ParticleEffect* effect : system->All<engine::ParticleEffect>())
        if (effect)
            AddParticles(*effect, frame);
    for (const engine::Trail* trail : system->All<engine::Trail>())
        if (trail)
            AddTrail(*trail, frame);
    for (const engine::LineRenderer* lines : system->All<engine::LineRenderer>())
        if (lines)
            AddLines(*lines, frame);
    AddLook(*system, frame);
    return true;
}

} // namespace slowfire

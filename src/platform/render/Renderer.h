#pragma once
#include "platform/core/Component.h"
#include "platform/data/EnumNames.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"

#include <memory>

namespace engine {

class Camera;

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Quad };
ENGINE_ENUM_NAMES(MeshKind, Box, Sphere, Capsule, Cylinder, Quad)

// Draws a simple mesh with a material at this object's pose; enabled is whether it draws.
// material() gives this renderer its own copy, so changes do not reach other renderers
// of the shared one.
class Renderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    Vector3 size = Vector3::one();        // local size of the mesh before the object's scale
    Material* sharedMaterial = nullptr;   // designer data; null draws the default material

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("mesh", mesh);
        v.Field("size", size);
        v.Field("sharedMaterial", sharedMaterial);
    }

    Renderer();
    ~Renderer() override;

    void OnEnable() override;
    void OnDisable() override;

    // This renderer's own material, copied from the shared one on first use.
    Material& material();
    // Swaps in another shared material, dropping this renderer's own copy.
    void SetSharedMaterial(Material* material);
    bool hasOwnMaterial() const { return own_ != nullptr; }
    // What the app draws with.
    const Material& drawnMaterial() const;

    // Drawn and inside the frustum of an enabled camera (of 'camera' for the second form).
    bool isVisible() const;
    bool IsVisibleFrom(const Camera& camera) const;
    // World position and the radius of a sphere round the scaled mesh.
    Vector3 boundsCentre() const;
    float boundsRadius() const;

private:
    std::unique_ptr<Material> own_;
};

} // namespace engine

#pragma once
#include "platform/physics/Collider.h"

#include <vector>

namespace engine {

// Static level geometry: a triangle mesh, hit from both sides. Not for objects with a
// Rigidbody (refused with a log line).
class MeshCollider : public Collider {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles; // three vertex indices a triangle

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        ReflectCollider(v);
        v.Field("vertices", vertices);
        v.Field("triangles", triangles);
    }

    // Replaces the mesh and rebuilds the shape.
    void SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshTriangles);

    ColliderShape shape() const override;
};

} // namespace engine

/*
 * Takes over triangle data and describes it as a collider shape.
 */
#include "platform/physics/MeshCollider.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> meshVertices, std::vector<int> meshTriangles)
{
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    ApplyShapeChange();
}

ColliderShape MeshCollider::shape() const
{
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    // Spans into this collider's own vectors: changing those can leave an earlier shape dangling.
    s.vertices = vertices;
    s.triangles = triangles;
    return s;
}

} // namespace engine

#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// A collider's shape in world space, posed and scaled as the physics world poses it (the
// transform's position, rotation and lossy scale, the shape's centre scaled with it).
struct WorldShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;      // box
    float radius = 0.0f;      // sphere, capsule
    float halfSegment = 0.0f; // capsule: half the distance between its two cap centres
    Vector3 axis = Vector3::up(); // capsule, world direction of its segment

    static WorldShape Of(const Collider& collider);
    bool solid() const { return kind != ColliderShape::Kind::Mesh; }
    // Where a vertical line at (x, z) is inside the shape, for solids; false when it misses.
    bool VerticalSpan(float x, float z, float& bottom, float& top) const;
};

// World triangles of the level for the voxeliser, each marked walkable or not. Buffers keep
// their storage between colliders and builds.
struct TriangleSoup {
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> triangles;  // three vertex indices per triangle
    std::vector<uint8_t> walkable; // one per triangle: 1 walkable, 0 not

    void Clear();
    int triangleCount() const { return static_cast<int>(walkable.size()); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    // Appends the collider's surface. A solid's faces are walkable when their outward normal
    // is within 'maxSlope' degrees of up; a mesh's, when either side is (meshes are two-sided).
    void Append(const Collider& collider, const WorldShape& shape, float maxSlope);
    // Lowest and highest corner over the vertices from 'firstVertex' on.
    void Bounds(Vector3& min, Vector3& max, int firstVertex = 0) const;

private:
    Vector3 VertexAt(int index) const;
    int AddVertex(const Vector3& v);
    void AddTriangle(int a, int b, int c, bool walkable);
    void AppendBox(const WorldShape& shape, float minUp);
    void AppendRounded(const WorldShape& shape, float minUp);
    void AppendMesh(const Collider& collider, float minUp);
    void AddOutwardTriangle(int a, int b, int c, const Vector3& inside, float minUp);
};

} // namespace engine

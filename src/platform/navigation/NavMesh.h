#pragma once
#include "platform/math/Vector3.h"

#include <array>
#include <span>

namespace engine {

// The answer of a navigation mesh query.
struct NavMeshHit {
    Vector3 position; // on the mesh
    Vector3 normal;   // of the edge hit by a ray (horizontal); up for a sampled point
    float distance = 0.0f;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// Corners of a path over the mesh, start and end included; the caller owns it, and a query
// fills it without allocating. A longer path keeps its first kMaxCorners corners.
class NavMeshPath {
public:
    static constexpr int kMaxCorners = 128;

    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    std::span<const Vector3> corners() const { return {corners_.data(), static_cast<size_t>(count_)}; }
    // Sum of the legs between the corners.
    float length() const;
    void Clear();
    bool Add(const Vector3& corner);

private:
    std::array<Vector3, kMaxCorners> corners_{};
    int count_ = 0;
};

// Queries over the navigation meshes of the current world; each uses the mesh nearest to
// its start. They write into the caller's values and allocate nothing. Cost: a ray walks the
// polygons it crosses, a path is an A* search over at most a few thousand polygons.
namespace NavMesh {

// Walks the mesh in a straight line from 'from' towards 'to': true when an edge stops it
// first, with the point, the edge's normal and the distance walked; false when it gets
// through ('hit' then holds 'to' on the mesh and the full distance), or when 'from' is off
// every mesh ('hit' then cleared).
bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit);
// The nearest point of any mesh within 'maxDistance' of 'point'.
bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
// A path from 'from' to 'to' (partial when 'to' cannot be reached); false, with the status
// invalid, when either end is off every mesh.
bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);

} // namespace NavMesh
} // namespace engine

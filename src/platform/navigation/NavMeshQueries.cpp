/*
 * Answers ray, nearest-point and path questions on the navigation mesh. MeshNear first snaps the
 * asked point to a polygon; rays and paths then run Detour's query from there with the mesh's
 * filter, which keeps them off closed polygons. Those two write into the world's shared scratch
 * buffers, so a result has to be copied out before the next query overwrites it. The functions in
 * namespace NavMesh forward to the NavigationWorld of the current world.
 */
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshRuntime.h"
#include "platform/navigation/NavigationWorld.h"

#include <cfloat>

namespace engine {

namespace {

// The mesh height under 'point' on 'polygon', or the point's own height when off it.
Vector3 OnPolygon(const NavMeshRuntime& mesh, dtPolyRef polygon, const Vector3& point)
{
    float at[3];
    ToDetour(point, at);
    float height = point.y;
    mesh.query->getPolyHeight(polygon, at, &height);
    return {point.x, height, point.z};
}

} // namespace

float NavMeshPath::length() const
{
    float total = 0.0f;
    for (int i = 1; i < count_; ++i)
        total += Vector3::Distance(corners_[i - 1], corners_[i]);
    return total;
}

void NavMeshPath::Clear()
{
    count_ = 0;
    status = NavMeshPathStatus::PathInvalid;
}

bool NavMeshPath::Add(const Vector3& corner)
{
    // A full path refuses the corner and keeps those it already has.
    if (count_ == kMaxCorners)
        return false;
    corners_[count_++] = corner;
    return true;
}

bool NavigationWorld::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit)
{
    hit = {};
    Vector3 start;
    dtPolyRef startPolygon = 0;
    NavMeshRuntime* mesh = MeshNear(from, kEndpointReach, start, startPolygon);
    if (!mesh)
        return false;
    float s[3];
    float e[3];
    float normal[3] = {0.0f, 0.0f, 0.0f};
    ToDetour(start, s);
    ToDetour(to, e);
    float t = FLT_MAX;
    int visited = 0;
    mesh->query->raycast(startPolygon, s, e, &mesh->filter, &t, normal, scratch_->polys.data(), &visited,
                         Scratch::kMaxPolys);
    // Detour casts the ray in plan only, so the height at the stopping point comes from the last
    // polygon crossed, or from the start polygon when none was recorded.
    const dtPolyRef last = visited > 0 ? scratch_->polys[visited - 1] : startPolygon;
    // Detour sets t to FLT_MAX when the ray reaches its end. Up to 1 it is the fraction covered
    // before a wall: t = 0.25 on an 8 m ray stops it 2 m along.
    hit.hit = t <= 1.0f;
    hit.position = OnPolygon(*mesh, last, hit.hit ? Vector3::LerpUnclamped(start, to, t) : to);
    hit.normal = hit.hit ? FromDetour(normal) : Vector3();
    // Measured from the snapped start, not from the point the caller passed.
    hit.distance = Vector3::Distance(start, hit.position);
    return hit.hit;
}

bool NavigationWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance)
{
    hit = {};
    Vector3 nearest;
    dtPolyRef polygon = 0;
    const Vector3 reach(maxDistance, maxDistance, maxDistance);
    // The negated comparison also refuses NaN. The search box reaches further at its corners than
    // maxDistance, so the distance is tested again: with a reach of 1, a point offset by (0.9, 0,
    // 0.9) is inside the box but 1.27 away.
    if (!(maxDistance >= 0.0f) || !MeshNear(point, reach, nearest, polygon) ||
        Vector3::Distance(point, nearest) > maxDistance)
        return false;
    hit = {nearest, Vector3::up(), Vector3::Distance(point, nearest), true};
    return true;
}

bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path)
{
    path.Clear();
    Vector3 start;
    dtPolyRef startPolygon = 0;
    NavMeshRuntime* mesh = MeshNear(from, kEndpointReach, start, startPolygon);
    dtPolyRef endPolygon = 0;
    Vector3 end;
    // The end is looked for on the start's mesh alone, since one query cannot cross meshes. On
    // failure the path stays cleared and PathInvalid.
    if (!mesh || !mesh->FindNearest(to, kEndpointReach, endPolygon, end))
        return false;
    float s[3];
    float e[3];
    ToDetour(start, s);
    ToDetour(end, e);
    int count = 0;
    const dtStatus status = mesh->query->findPath(startPolygon, endPolygon, s, e, &mesh->filter,
                                                  scratch_->polys.data(), &count, Scratch::kMaxPolys);
    if (dtStatusFailed(status) || count == 0)
        return false;
    // When the goal cannot be reached, Detour returns the way to the polygon it found closest to
    // it. The end point is then pulled onto that last polygon, so that the straight path ends
    // inside the polygons it is given.
    const bool partial = scratch_->polys[count - 1] != endPolygon || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (partial)
        mesh->query->closestPointOnPoly(scratch_->polys[count - 1], e, e, nullptr);
    int corners = 0;
    // Pulls the chain of polygons tight into corner points. The cap of kMaxCorners matches the
    // path's own capacity, so no Add below is refused.
    mesh->query->findStraightPath(s, e, scratch_->polys.data(), count, scratch_->corners.data(), nullptr, nullptr,
                                  &corners, NavMeshPath::kMaxCorners, 0);
    for (int i = 0; i < corners; ++i)
        path.Add(FromDetour(&scratch_->corners[3 * i]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

namespace NavMesh {

bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit)
{
    return NavigationWorld::Ensure(World::Current()).Raycast(from, to, hit);
}

bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance)
{
    return NavigationWorld::Ensure(World::Current()).SamplePosition(point, hit, maxDistance);
}

bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path)
{
    return NavigationWorld::Ensure(World::Current()).CalculatePath(from, to, path);
}

} // namespace NavMesh
} // namespace engine

/*
 * Sets up the Detour objects of one surface's mesh, and closes or opens its polygons for
 * obstacles. Create makes the mesh first, because the query and the crowd are initialised on it,
 * and gives both filters the flag that shuts closed polygons out. CloseUnder gathers candidates
 * round a box, then tests each by height and by footprint. A polygon's flag does not count how
 * many obstacles close it, so after one moves away the mesh needs OpenAll and then CloseUnder for
 * each box still standing.
 */
#include "platform/navigation/NavMeshRuntime.h"

#include "platform/navigation/NavMeshObstacle.h"

#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Adaptive velocity sampling of middling quality: smooth enough for a fight, cheap enough
// for fifty agents a frame.
dtObstacleAvoidanceParams AvoidanceParams()
{
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    // The weights are penalties on a candidate velocity: an early collision costs most, then
    // straying from the desired velocity.
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    // Adaptive sampling tries 2 rings of 5 directions, then repeats a smaller pattern round the
    // best one, 2 passes in all.
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    return params;
}

constexpr float kTouching = 0.01f; // metres of overlap below which a polygon only touches a box

// Where a polygon's corners lie along one axis.
struct Interval {
    // Starting inside out lets the first Add set both ends.
    float min = INFINITY;
    float max = -INFINITY;
    void Add(float value)
    {
        min = std::min(min, value);
        max = std::max(max, value);
    }
};

// A convex polygon given by its corners on the box's floor plan (x and z in the box's own
// axes, from its centre) overlaps the box's footprint: no axis of either separates them.
bool FootprintsOverlap(std::span<const float> xz, float halfX, float halfZ)
{
    const int count = static_cast<int>(xz.size() / 2);
    Interval x;
    Interval z;
    for (int i = 0; i < count; ++i) {
        x.Add(xz[2 * i]);
        z.Add(xz[2 * i + 1]);
    }
    // The corners are in the box's axes, so its two axes need only a comparison of ranges. Ranges
    // that merely meet count as apart.
    if (x.min >= halfX || x.max <= -halfX || z.min >= halfZ || z.max <= -halfZ)
        return false;
    // Tests the normal of each polygon edge, which catches corners that the ranges miss. For a box
    // of half size 1 and a triangle (0.8, 1.8), (1.8, 0.8), (1.8, 1.8), both ranges overlap; along
    // the first edge's normal the triangle starts at 1.84 and the box ends at 1.41, so they are
    // apart.
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        const float nx = xz[2 * i + 1] - xz[2 * j + 1];
        const float nz = xz[2 * j] - xz[2 * i];
        const float length = std::sqrt(nx * nx + nz * nz);
        // Two corners in the same place give no direction to test, and dividing by the length
        // would spoil the result.
        if (length < 1e-6f)
            continue;
        Interval along;
        for (int k = 0; k < count; ++k)
            along.Add((xz[2 * k] * nx + xz[2 * k + 1] * nz) / length);
        const float reach = (halfX * std::abs(nx) + halfZ * std::abs(nz)) / length;
        if (along.min >= reach || along.max <= -reach)
            return false;
    }
    return true;
}

bool Blocks(const NavMeshBox& box, const dtMeshTile& tile, const dtPoly& poly, float headroom, float climb)
{
    std::array<float, 2 * DT_VERTS_PER_POLYGON> xz{};
    Interval height;
    for (int i = 0; i < poly.vertCount; ++i) {
        const Vector3 corner = FromDetour(&tile.verts[3 * poly.verts[i]]);
        // Both axes are horizontal, so the height difference drops out of these products.
        xz[2 * i] = Vector3::Dot(corner - box.center, box.right);
        xz[2 * i + 1] = Vector3::Dot(corner - box.center, box.forward);
        // With the floor at 0, headroom 2 and climb 0.4, a box whose bottom is at 2.1 hangs clear
        // and one whose top is at 0.3 is stepped over; one from 0.3 to 1.5 goes on to the
        // footprint test.
        height.Add(corner.y);
    }
    // Above an agent's head it lets the agent pass; lower than a step it is stepped over.
    if (box.bottom() >= height.max + headroom || box.top() <= height.min + climb)
        return false;
    // Shrinking the box keeps neighbours open that only share its edge: a half width of 0.5 is
    // tested as 0.49.
    return FootprintsOverlap({xz.data(), 2u * poly.vertCount}, box.halfSize.x - kTouching,
                             box.halfSize.z - kTouching);
}

} // namespace

std::string DescribePoint(const Vector3& point)
{
    char text[64];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", point.x, point.y, point.z);
    return text;
}

std::unique_ptr<NavMeshRuntime> NavMeshRuntime::Create(NavMeshSurface& surface, unsigned char* data, int size,
                                                       int maxAgents, std::string& error)
{
    auto runtime = std::make_unique<NavMeshRuntime>();
    runtime->surface = &surface;
    runtime->mesh.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA makes the mesh free 'data', but only once init has succeeded. Until then
    // it has to be freed here; on the later failures the mesh's deleter does it.
    if (!runtime->mesh || dtStatusFailed(runtime->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour refused the mesh data";
        return nullptr;
    }
    // Both keep a pointer to the mesh. NavMeshRuntime declares them after it, so they are
    // destroyed before it.
    runtime->query.reset(dtAllocNavMeshQuery());
    runtime->crowd.reset(dtAllocCrowd());
    if (!runtime->query || dtStatusFailed(runtime->query->init(runtime->mesh.get(), kQueryNodes)) ||
        !runtime->crowd || !runtime->crowd->init(maxAgents, kMaxAgentRadius, runtime->mesh.get())) {
        error = "no memory for the mesh's queries and crowd";
        return nullptr;
    }
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
    runtime->crowd->setObstacleAvoidanceParams(0, &avoidance);
    runtime->filter.setExcludeFlags(kClosedPolygon);
    runtime->crowd->getEditableFilter(0)->setExcludeFlags(kClosedPolygon);
    return runtime;
}

bool NavMeshRuntime::FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref,
                                 Vector3& nearest) const
{
    float center[3];
    float extents[3];
    float found[3];
    ToDetour(point, center);
    ToDetour(halfExtents, extents);
    // Detour also reports success when the box holds no polygon, leaving the reference at 0, so
    // both are checked.
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, found)) || ref == 0)
        return false;
    nearest = FromDetour(found);
    return true;
}

void NavMeshRuntime::OpenAll()
{
    // Detour offers getTile publicly only on a const mesh; the flags are changed through
    // setPolyFlags.
    const dtNavMesh& built = *mesh;
    for (int t = 0; t < built.getMaxTiles(); ++t) {
        const dtMeshTile* tile = built.getTile(t);
        // An unused tile slot has no header.
        if (!tile->header)
            continue;
        const dtPolyRef base = built.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i)
            if (tile->polys[i].flags & kClosedPolygon)
                mesh->setPolyFlags(base | static_cast<dtPolyRef>(i), tile->polys[i].flags & ~kClosedPolygon);
    }
}

void NavMeshRuntime::CloseUnder(const NavMeshBox& box, std::span<dtPolyRef> found)
{
    // A default filter excludes nothing, so polygons already closed by another obstacle are
    // candidates too.
    const dtQueryFilter anyPolygon;
    float center[3];
    ToDetour(box.center, center);
    // The box's horizontal reach whichever way it turns, and the headroom of an agent below it.
    const float reach = std::sqrt(box.halfSize.x * box.halfSize.x + box.halfSize.z * box.halfSize.z);
    // Create loads the mesh as a single tile, so tile 0 holds the agent height and climb it was
    // built with.
    const dtMeshHeader& header = *static_cast<const dtNavMesh&>(*mesh).getTile(0)->header;
    const float headroom = header.walkableHeight;
    const float climb = header.walkableClimb;
    int count = 0;
    const float extents[3] = {reach, box.halfSize.y + headroom, reach};
    query->queryPolygons(center, extents, &anyPolygon, found.data(), &count, static_cast<int>(found.size()));
    for (int i = 0; i < count; ++i) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        // The unchecked look-up is enough because the references come straight from a query on
        // this same mesh.
        mesh->getTileAndPolyByRefUnsafe(found[i], &tile, &poly);
        if (Blocks(box, *tile, *poly, headroom, climb))
            mesh->setPolyFlags(found[i], poly->flags | kClosedPolygon);
    }
}

} // namespace engine

#pragma once
// Private to src/platform/navigation: the Detour side of one surface's mesh. Game code
// reaches it through NavMeshSurface, NavMeshAgent and NavMesh.
#include "platform/math/Vector3.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <span>
#include <string>

namespace engine {

class NavMeshSurface;
struct NavMeshBox;

// Polygon flags: every built polygon is walkable; an obstacle standing on one closes it.
inline constexpr unsigned short kWalkablePolygon = 1;
inline constexpr unsigned short kClosedPolygon = 2;

struct DetourDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

inline void ToDetour(const Vector3& v, float* out)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
inline Vector3 FromDetour(const float* v) { return {v[0], v[1], v[2]}; }
static_assert(sizeof(dtPolyRef) == sizeof(unsigned int), "NavigationWorld passes polygons as unsigned int");

// How far round a destination or a query's end points the mesh is searched.
inline constexpr Vector3 kEndpointReach{4.0f, 4.0f, 4.0f};

// "(1.00, 0.00, -2.50)", for log lines.
std::string DescribePoint(const Vector3& point);

// A built mesh with a query for game code and the crowd that walks the agents standing on it.
struct NavMeshRuntime {
    static constexpr int kQueryNodes = 2048;   // search nodes of one path query
    static constexpr float kMaxAgentRadius = 2.0f;

    NavMeshSurface* surface = nullptr;
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query;
    std::unique_ptr<dtCrowd, DetourDeleter> crowd;
    dtQueryFilter filter; // every walkable polygon that no obstacle closes
    int agentCount = 0;   // agents in the crowd

    // Takes over the data of BuildNavMeshData (freed here on failure); null with 'error' set
    // when Detour refuses it.
    static std::unique_ptr<NavMeshRuntime> Create(NavMeshSurface& surface, unsigned char* data, int size,
                                                  int maxAgents, std::string& error);
    // The nearest point of this mesh inside the box of 'halfExtents' round 'point'.
    bool FindNearest(const Vector3& point, const Vector3& halfExtents, dtPolyRef& ref, Vector3& nearest) const;
    // Opens every polygon an obstacle closed.
    void OpenAll();
    // Closes the polygons under 'box' whose floor it stands on higher than a step, or hangs
    // over lower than an agent's height;
    // 'found' holds the candidates of the look-up.
    void CloseUnder(const NavMeshBox& box, std::span<dtPolyRef> found);
};

} // namespace engine

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"

#include <array>

namespace engine {

// Buffers of the queries, sized once per world.
struct NavigationWorld::Scratch {
    static constexpr int kMaxPolys = 512;
    std::array<dtPolyRef, kMaxPolys> polys{};
    std::array<float, 3 * NavMeshPath::kMaxCorners> corners{};
};

} // namespace engine

#include "platform/navigation/NavMeshRuntime.h"

#include <DetourObstacleAvoidance.h>

#include <cstdio>

namespace engine {

namespace {

// Adaptive velocity sampling of middling quality: smooth enough for a fight, cheap enough
// for fifty agents a frame.
dtObstacleAvoidanceParams AvoidanceParams()
{
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    return params;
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
    if (!runtime->mesh || dtStatusFailed(runtime->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour refused the mesh data";
        return nullptr;
    }
    runtime->query.reset(dtAllocNavMeshQuery());
    runtime->crowd.reset(dtAllocCrowd());
    if (!runtime->query || dtStatusFailed(runtime->query->init(runtime->mesh.get(), kQueryNodes)) ||
        !runtime->crowd || !runtime->crowd->init(maxAgents, kMaxAgentRadius, runtime->mesh.get())) {
        error = "no memory for the mesh's queries and crowd";
        return nullptr;
    }
    const dtObstacleAvoidanceParams avoidance = AvoidanceParams();
    runtime->crowd->setObstacleAvoidanceParams(0, &avoidance);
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
    ref = 0;
    if (dtStatusFailed(query->findNearestPoly(center, extents, &filter, &ref, found)) || ref == 0)
        return false;
    nearest = FromDetour(found);
    return true;
}

} // namespace engine

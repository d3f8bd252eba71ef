#pragma once
#include "platform/navigation/NavMeshObstacle.h"

#include <span>
#include <string>

namespace engine {

class Collider;
class NavigationSettings;

// Builds Detour mesh data from static colliders with Recast: the colliders are voxelised
// (solids filled, so no floor is left inside an obstacle), eroded by the agent radius, split
// into regions and traced into polygons. The cost grows with the cells of the colliders'
// bounds and is paid once per build; the buffers it uses are freed before it returns.
// The floor under each of 'carved' (and a margin round it, wider than the tracing may stray)
// becomes polygons of its own, so that an obstacle standing there closes no more than that.
// On success 'data' holds 'size' bytes from Detour's allocator, for dtNavMesh to take over.
bool BuildNavMeshData(const NavigationSettings& settings, std::span<const Collider* const> colliders,
                      unsigned char*& data, int& size, std::string& error, std::span<const NavMeshBox> carved = {});

} // namespace engine

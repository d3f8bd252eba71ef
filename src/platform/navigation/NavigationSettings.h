#pragma once
#include "platform/core/Asset.h"
#include "platform/data/EnumNames.h"

namespace engine {

// How the walkable area is split into regions before it becomes polygons: Watershed gives the
// roundest polygons and the shortest paths; Monotone builds in about 60% of the time, with
// long thin polygons.
enum class RegionPartition { Watershed, Monotone };
ENGINE_ENUM_NAMES(RegionPartition, Watershed, Monotone)

// How navigation meshes are built, shared by the surfaces of a game: the walking agent's
// size and reach, and the voxel grid the level is sampled on. Smaller cells follow the
// geometry more closely and cost more to build (the build time grows with the cell count).
class NavigationSettings final : public Asset {
public:
    float agentRadius = 0.5f;  // metres kept clear of walls
    float agentHeight = 2.0f;  // metres of headroom needed
    float stepHeight = 0.4f;   // metres an agent steps up without a slope
    float maxSlope = 45.0f;    // degrees; steeper surfaces are not walked, nor slopes that rise
                               // more than stepHeight over two cells
    float cellSize = 0.3f;     // metres, horizontal grid size
    float cellHeight = 0.1f;   // metres, vertical grid size
    float minRegionArea = 2.0f; // square metres; smaller islands are dropped
    int maxAgentsPerMesh = 128; // walking agents one mesh holds at once
    RegionPartition partition = RegionPartition::Watershed;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        // Sizes over cells become cell counts in ints, and agents take crowd slots up front.
        v.Field("agentRadius", agentRadius, {0.0f, 10.0f});
        v.Field("agentHeight", agentHeight, {0.0f, 20.0f});
        v.Field("stepHeight", stepHeight, {0.0f, 10.0f});
        v.Field("maxSlope", maxSlope, {0.0f, 90.0f});
        v.Field("cellSize", cellSize, {0.01f, 10.0f});
        v.Field("cellHeight", cellHeight, {0.01f, 10.0f});
        v.Field("minRegionArea", minRegionArea, {0.0f, 10000.0f});
        v.Field("maxAgentsPerMesh", maxAgentsPerMesh, {1, 1024});
        v.Field("partition", partition);
    }

    // False (logged with the asset's name) when a value is outside what a build can use.
    bool Validate() const;
};

} // namespace engine

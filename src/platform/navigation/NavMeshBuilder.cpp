/*
 * Turns colliders into the binary data of a single Detour mesh by running Recast's stages in
 * order. Triangles and solids are collected, voxelised into columns of spans and filtered by
 * headroom and step; the open floor is then shrunk by the agent's radius, split into regions,
 * traced into contours and cut into polygons. One rcConfig, derived from the settings and the
 * level's bounds, is shared by the stages so that their grids agree. A stage that fails stops the
 * build, and the caller gets a reason in the error string.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include "platform/navigation/ColliderGeometry.h"
#include "platform/navigation/NavMeshRuntime.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/physics/Collider.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Detour accepts at most six vertices per polygon, so a larger value would make the final step
// fail.
constexpr int kVertsPerPoly = 6;
constexpr float kMaxEdgeLength = 12.0f;      // metres
constexpr float kMaxSimplification = 1.3f;   // cells a contour may stray from the voxel edge
constexpr float kMergeRegionArea = 16.0f;    // square metres under which regions join a neighbour
constexpr float kDetailSampleCells = 6.0f;   // detail height samples every so many cells
constexpr unsigned char kCarvedArea = RC_WALKABLE_AREA - 1; // walkable, kept apart from the floor round it

// Recast objects must go back through Recast's own free functions. The overloads let one deleter
// serve each type, and the early returns below then release what was built so far.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// A closed shape with the world bounds of its surface, which limit the columns FillSolid has to
// visit.
struct Solid {
    WorldShape shape;
    Vector3 min;
    Vector3 max;
};

// The collected level: triangles for the surfaces, and the solids to fill inside.
struct LevelGeometry {
    TriangleSoup soup;
    std::vector<Solid> solids;
    // One Recast area per triangle, in the soup's order; the rasteriser reads the two side by
    // side.
    std::vector<unsigned char> areas;
};

void Collect(const NavigationSettings& settings, std::span<const Collider* const> colliders, LevelGeometry& level)
{
    for (const Collider* collider : colliders) {
        const WorldShape shape = WorldShape::Of(*collider);
        // Taken before Append, so that Bounds below measures this collider's vertices and not the
        // whole level's.
        const int firstVertex = level.soup.vertexCount();
        level.soup.Append(*collider, shape, settings.maxSlope);
        if (!shape.solid())
            continue;
        Solid solid{shape, {}, {}};
        level.soup.Bounds(solid.min, solid.max, firstVertex);
        // Inside a solid lower than an agent no floor is walkable anyway: too little headroom.
        if (solid.max.y - solid.min.y >= settings.agentHeight)
            level.solids.push_back(solid);
    }
    level.areas.resize(level.soup.walkable.size());
    std::transform(level.soup.walkable.begin(), level.soup.walkable.end(), level.areas.begin(),
                   [](uint8_t walkable) { return walkable ? RC_WALKABLE_AREA : RC_NULL_AREA; });
}

rcConfig ConfigFor(const NavigationSettings& settings, const Vector3& min, const Vector3& max)
{
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlope;
    // Recast counts in whole cells. Height and radius round up and the step rounds down, so
    // rounding never admits more than the settings allow: with cells of 0.2, a height of 1.9
    // becomes 10 cells, a radius of 0.5 becomes 3 and a step of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.stepHeight / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = kMaxSimplification;
    // Areas are counted in cells, hence the division by the cell's square: with cells of 0.25
    // metres, 16 square metres are 256 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(kMergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // The two detail values stay in world units, unlike the cell counts above.
    cfg.detailSampleDist = kDetailSampleCells * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    const float pad = 2.0f * cfg.cs; // a rim of empty cells keeps borders clean
    cfg.bmin[0] = min.x - pad;
    // One cell below the lowest point, so the lowest surface starts at height index 1 rather than
    // on the grid's border.
    cfg.bmin[1] = min.y - cfg.ch;
    cfg.bmin[2] = min.z - pad;
    cfg.bmax[0] = max.x + pad;
    cfg.bmax[1] = max.y + settings.agentHeight;
    cfg.bmax[2] = max.z + pad;
    // The grid lies in the x-z plane: cfg.height is the number of cells along z, not a vertical
    // size.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Gives the cell that holds a coordinate, clamped to the grid: 1.3 from an origin of -0.5 in cells
// of 0.25 is 7.2, so cell 7. The clamp keeps a bound on or past the far border from indexing
// outside.
int CellIndex(float value, float origin, float cell, int count)
{
    return std::clamp(static_cast<int>(std::floor((value - origin) / cell)), 0, count - 1);
}

// Fills a solid column by column with an unwalkable span up to a cell below its top, which
// merges with the floor inside it and leaves the top face's own marking in place.
bool FillSolid(rcContext& ctx, const rcConfig& cfg, const Solid& solid, rcHeightfield& heightfield)
{
    const int x0 = CellIndex(solid.min.x, cfg.bmin[0], cfg.cs, cfg.width);
    const int x1 = CellIndex(solid.max.x, cfg.bmin[0], cfg.cs, cfg.width);
    const int z0 = CellIndex(solid.min.z, cfg.bmin[2], cfg.cs, cfg.height);
    const int z1 = CellIndex(solid.max.z, cfg.bmin[2], cfg.cs, cfg.height);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            float bottom = 0.0f;
            float top = 0.0f;
            // A column is tested at its cell's centre, so one that the shape only grazes at a
            // corner stays unfilled.
            const float cx = cfg.bmin[0] + (static_cast<float>(x) + 0.5f) * cfg.cs;
            const float cz = cfg.bmin[2] + (static_cast<float>(z) + 0.5f) * cfg.cs;
            if (!solid.shape.VerticalSpan(cx, cz, bottom, top))
                continue;
            const int low = std::max(0, static_cast<int>(std::floor((bottom - cfg.bmin[1]) / cfg.ch)));
            // With the grid's floor at 0 and cells of 0.2, a solid from 0.1 to 1.1 fills from 0 to
            // 4, one short of the top face's cell 5. Both ends are clamped because spans store
            // small unsigned heights, and a solid too thin to leave a gap between them adds
            // nothing.
            const int high = std::min(RC_SPAN_MAX_HEIGHT, static_cast<int>(std::floor((top - cfg.bmin[1]) / cfg.ch)) - 1);
            if (high > low && !rcAddSpan(&ctx, heightfield, x, z, static_cast<unsigned short>(low),
                                         static_cast<unsigned short>(high), RC_NULL_AREA, cfg.walkableClimb))
                return false;
        }
    }
    return true;
}

// The span heightfield lives only in this function; later stages need just the compact form, which
// describes the open space above the spans. Returns null with the error set on failure.
RecastPtr<rcCompactHeightfield> Voxelise(rcContext& ctx, const rcConfig& cfg, const LevelGeometry& level,
                                         std::string& error)
{
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "no memory for a grid of " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells";
        return nullptr;
    }
    const TriangleSoup& soup = level.soup;
    if (!rcRasterizeTriangles(&ctx, soup.vertices.data(), static_cast<int>(soup.vertices.size() / 3),
                              soup.triangles.data(), level.areas.data(), soup.triangleCount(), *solid,
                              cfg.walkableClimb)) {
        error = "the colliders could not be voxelised";
        return nullptr;
    }
    // The solids go in before the filters, which judge headroom and drops from the finished
    // columns.
    for (const Solid& s : level.solids)
        if (!FillSolid(ctx, cfg, s, *solid)) {
            error = "no memory to fill the solid colliders";
            return nullptr;
        }
    // The order matters. The first filter makes obstacles within a step of walkable floor
    // walkable, such as kerbs and stairs; the next two take away ledges and places too low for the
    // agent, and must also judge what the first one added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        error = "no memory for the compact grid";
        return nullptr;
    }
    return compact;
}

// Marks the floor under a box, from an agent's height below it to a step below its top, as an area
// of its own: regions never cross areas, so its polygons end at the margin.
void MarkCarved(rcContext& ctx, const rcConfig& cfg, const NavigationSettings& settings, const NavMeshBox& box,
                rcCompactHeightfield& compact)
{
    // A simplified contour may stray 1.3 cells from the voxel edge, and one more cell covers the
    // rounding to the grid. With cells of 0.25 metres the margin is 0.575, which keeps the polygon
    // edges outside the box itself.
    const float margin = (kMaxSimplification + 1.0f) * cfg.cs;
    const Vector3 across = box.right * (box.halfSize.x + margin);
    const Vector3 along = box.forward * (box.halfSize.z + margin);
    // Listed in order round the box, as the marking call expects the outline of a convex polygon.
    const Vector3 corners[] = {box.center - across - along, box.center + across - along,
                               box.center + across + along, box.center - across + along};
    float verts[3 * 4];
    for (int i = 0; i < 4; ++i)
        ToDetour(corners[i], &verts[3 * i]);
    // Recast skips spans that are already unwalkable, so marking cannot bring back floor that the
    // filters or the erosion removed.
    rcMarkConvexPolyArea(&ctx, verts, 4, box.bottom() - settings.agentHeight, box.top() - settings.stepHeight,
                         kCarvedArea, compact);
}

bool BuildRegions(rcContext& ctx, const rcConfig& cfg, const NavigationSettings& settings,
                  std::span<const NavMeshBox> carved, rcCompactHeightfield& compact)
{
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, compact))
        return false;
    // Has to precede the partition, which reads the areas to decide where regions end.
    for (const NavMeshBox& box : carved)
        MarkCarved(ctx, cfg, settings, box, compact);
    const RegionPartition partition = settings.partition;
    if (partition == RegionPartition::Monotone)
        return rcBuildRegionsMonotone(&ctx, compact, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    // This partition grows regions from the distance field, so the field must be built first; the
    // monotone one sweeps without it. The border size is 0 in both because the level is one mesh
    // with no neighbouring tiles.
    return rcBuildDistanceField(&ctx, compact) && rcBuildRegions(&ctx, compact, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

// Takes the compact grid through regions and contours into the two meshes the caller allocated.
// The grid must outlive the contours, as the detail mesh samples its heights.
bool BuildPolygons(rcContext& ctx, const rcConfig& cfg, const NavigationSettings& settings,
                   std::span<const NavMeshBox> carved, rcCompactHeightfield& compact, rcPolyMesh& mesh,
                   rcPolyMeshDetail& detail, std::string& error)
{
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    const bool regions = BuildRegions(ctx, cfg, settings, carved, compact);
    if (!regions || !contours ||
        !rcBuildContours(&ctx, compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "the walkable area could not be traced into regions";
        return false;
    }
    if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, mesh) ||
        !rcBuildPolyMeshDetail(&ctx, mesh, compact, cfg.detailSampleDist, cfg.detailSampleMaxError, detail)) {
        error = "the regions could not be turned into polygons";
        return false;
    }
    // Recast does not treat an empty result as an error, for example when erosion eats up a narrow
    // floor. Caught here, it gets its own message; Detour would refuse it later and be reported as
    // having too many vertices.
    if (mesh.npolys == 0) {
        error = "nothing under it is walkable";
        return false;
    }
    return true;
}

bool CreateDetourData(const NavigationSettings& settings, const rcConfig& cfg, rcPolyMesh& mesh,
                      const rcPolyMeshDetail& detail, unsigned char*& data, int& size, std::string& error)
{
    // Recast leaves the flags at zero, and a Detour filter passes only polygons that share a flag
    // with it. Carved areas get the same flag as plain floor, so agents can walk on both.
    for (int i = 0; i < mesh.npolys; ++i)
        mesh.flags[i] = mesh.areas[i] != RC_NULL_AREA ? kWalkablePolygon : 0;
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // These three are in metres, although the fields of the same name in rcConfig count cells.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.stepHeight;
    // The vertices are stored as cell indices from this corner, so the bounds and cell sizes must
    // be those the grid was built with.
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree speeds up finding the polygons near a point, which queries do first.
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the mesh has " + std::to_string(mesh.nverts) + " vertices, more than one mesh holds (65535)";
        return false;
    }
    return true;
}

} // namespace

// Runs the whole build and allocates the result through Detour. On success the caller owns the
// data, to be freed with dtFree or handed over to a dtNavMesh; on failure it stays null with a
// size of 0.
bool BuildNavMeshData(const NavigationSettings& settings, std::span<const Collider* const> colliders,
                      unsigned char*& data, int& size, std::string& error, std::span<const NavMeshBox> carved)
{
    data = nullptr;
    size = 0;
    LevelGeometry level;
    Collect(settings, colliders, level);
    // Checked before Bounds, which would have no vertices to measure and no grid to size.
    if (level.soup.triangleCount() == 0) {
        error = "no static colliders under it";
        return false;
    }
    Vector3 min;
    Vector3 max;
    level.soup.Bounds(min, max);
    const rcConfig cfg = ConfigFor(settings, min, max);
    // Created with false, which turns off Recast's logging and timers; failures are told through
    // the error string instead.
    rcContext ctx(false);
    RecastPtr<rcCompactHeightfield> compact = Voxelise(ctx, cfg, level, error);
    if (!compact)
        return false;
    RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!mesh || !detail) {
        error = "no memory for the polygons";
        return false;
    }
    if (!BuildPolygons(ctx, cfg, settings, carved, *compact, *mesh, *detail, error))
        return false;
    return CreateDetourData(settings, cfg, *mesh, *detail, data, size, error);
}

} // namespace engine

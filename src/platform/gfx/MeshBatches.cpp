/*
 * Turns a list of meshes into instance data and the runs that draw it. A mesh is tested against
 * the clip volume by its bounding sphere, given a small kind number and written out as matrix
 * rows. Add appends one pass: AddOpaque regroups by kind and distance, while AddSeeThrough keeps
 * the given order and merges neighbours alone. Instances and runs pile up over the passes until
 * Clear, so the indices in a Pass or Run hold until then.
 */
#include "platform/gfx/MeshBatches.h"

#include "platform/gfx/RenderMath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// DrawShape values must stay below this, since KindOf's result indexes arrays of kKindCount
// entries.
constexpr int kShapeCount = 4;
constexpr int kKindCount = kShapeCount * 4; // shape, coarse or not, mirrored or not

bool SeeThrough(const DrawList::Mesh& mesh) { return mesh.color.a < 0.999f; }
bool Mirrored(const DrawList::Mesh& mesh) { return mesh.scale.x * mesh.scale.y * mesh.scale.z < 0.0f; }
// Every shape fills the unit cube before scaling, so half the scaled diagonal bounds it.
float Radius(const DrawList::Mesh& mesh) { return 0.5f * mesh.scale.magnitude(); }

// The radius of what the segments go round: a sphere's largest, a cylinder's across its axis.
float RoundRadius(const DrawList::Mesh& mesh)
{
    const float across = std::max(std::fabs(mesh.scale.x), std::fabs(mesh.scale.z));
    return 0.5f * (mesh.shape == DrawShape::Sphere ? std::max(across, std::fabs(mesh.scale.y)) : across);
}

bool Coarse(const DrawList::Mesh& mesh, const PixelScale& scale)
{
    if (mesh.shape != DrawShape::Sphere && mesh.shape != DrawShape::Cylinder)
        return false;
    // In an orthographic view size does not change with distance, so 1 stands in for it. With 1000
    // pixels a metre and a limit of 10, a perspective sphere of radius 0.5 turns coarse once 500 <
    // 10 * distance, beyond 50 m.
    const float distance = scale.perspective ? Vector3::Distance(mesh.position, scale.eye) - Radius(mesh) : 1.0f;
    // An eye inside the bounding sphere gives zero or less, which keeps the fine geometry.
    return distance > 0.0f && RoundRadius(mesh) * scale.pixelsPerMetre < scale.coarseBelowPixels * distance;
}

uint8_t KindOf(const DrawList::Mesh& mesh, const PixelScale& scale)
{
    // Bit 0 is mirroring, bit 1 detail and the rest the shape, as RunOf unpacks them: shape value
    // 2, coarse and mirrored, gives 8 + 2 + 1 = 11.
    return static_cast<uint8_t>(static_cast<int>(mesh.shape) * 4 + (Coarse(mesh, scale) ? 2 : 0) + (Mirrored(mesh) ? 1 : 0));
}

MeshBatches::Run RunOf(uint8_t kind, size_t first, size_t count)
{
    return {static_cast<DrawShape>(kind / 4), (kind & 2) != 0, (kind & 1) != 0, first, count};
}

MeshInstance InstanceOf(const DrawList::Mesh& mesh)
{
    // An axis scaled to almost nothing gets 0 here, which avoids dividing by zero.
    auto inverse = [](float s) { return std::fabs(s) > 1e-6f ? 1.0f / s : 0.0f; };
    const std::array<Vector3, 3> axes{mesh.rotation * Vector3::right(), mesh.rotation * Vector3::up(),
                                      mesh.rotation * Vector3::forward()};
    const std::array<float, 3> scale{mesh.scale.x, mesh.scale.y, mesh.scale.z};
    const std::array<float, 3> position{mesh.position.x, mesh.position.y, mesh.position.z};
    MeshInstance instance;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float axis = row == 0 ? axes[column].x : row == 1 ? axes[column].y : axes[column].z;
            // A column holds one turned axis, so the scale goes by column: a scale of 2 doubles it
            // here and halves it in the normal matrix.
            instance.model[row * 4 + column] = axis * scale[column];
            instance.normal[row * 3 + column] = axis * inverse(scale[column]);
        }
        instance.model[row * 4 + 3] = position[row];
    }
    instance.color = mesh.color;
    instance.emission = {mesh.emission.r, mesh.emission.g, mesh.emission.b};
    return instance;
}

} // namespace

void MeshBatches::Reserve(size_t instanceCount, size_t runCount, size_t meshCount)
{
    instances_.reserve(instanceCount);
    runs_.reserve(runCount);
    kinds_.reserve(meshCount);
    order_.reserve(meshCount);
}

void MeshBatches::Clear()
{
    // kinds_ and order_ need no clearing here, since AddOpaque refills them for each pass.
    instances_.clear();
    runs_.clear();
}

MeshBatches::Pass MeshBatches::Add(const std::vector<DrawList::Mesh>& meshes, const ClipVolume& volume,
                                   const PixelScale& scale, bool withSeeThrough)
{
    Pass pass;
    pass.firstRun = runs_.size();
    AddOpaque(meshes, volume, scale);
    pass.firstSeeThrough = runs_.size();
    if (withSeeThrough)
        AddSeeThrough(meshes, volume, scale);
    pass.end = runs_.size();
    return pass;
}

// A counting sort by kind, then each kind's meshes sorted nearest first.
void MeshBatches::AddOpaque(const std::vector<DrawList::Mesh>& meshes, const ClipVolume& volume,
                            const PixelScale& scale)
{
    std::array<size_t, kKindCount> counts{};
    kinds_.clear();
    for (const DrawList::Mesh& mesh : meshes) {
        const bool drawn = !SeeThrough(mesh) && volume.Reaches(mesh.position, Radius(mesh));
        // Meshes left out get an entry too, so that kinds_[i] stays in step with meshes[i] in the
        // loop below.
        kinds_.push_back(drawn ? KindOf(mesh, scale) : kLeftOut);
        if (drawn)
            ++counts[kinds_.back()];
    }
    std::array<size_t, kKindCount> next{};
    size_t drawnCount = 0;
    for (int kind = 0; kind < kKindCount; ++kind) {
        // Running totals give each kind its own slice of order_: with three meshes of kind 0 and
        // two of kind 5, kind 5 starts at 3.
        next[kind] = drawnCount;
        drawnCount += counts[kind];
    }
    order_.resize(drawnCount);
    for (size_t i = 0; i < meshes.size(); ++i)
        if (kinds_[i] != kLeftOut) {
            const float distance = Vector3::Distance(meshes[i].position, scale.eye) - Radius(meshes[i]);
            order_[next[kinds_[i]]++] = {distance, static_cast<uint32_t>(i)};
        }
    const size_t first = instances_.size();
    size_t runStart = 0;
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (counts[kind] == 0)
            continue;
        std::sort(order_.begin() + static_cast<std::ptrdiff_t>(runStart),
                  order_.begin() + static_cast<std::ptrdiff_t>(runStart + counts[kind]));
        // The instances follow after this loop in the order of order_, so a run's start there plus
        // 'first' is its start in instances_.
        runs_.push_back(RunOf(static_cast<uint8_t>(kind), first + runStart, counts[kind]));
        runStart += counts[kind];
    }
    for (const Nearest& entry : order_)
        instances_.push_back(InstanceOf(meshes[entry.mesh]));
}

void MeshBatches::AddSeeThrough(const std::vector<DrawList::Mesh>& meshes, const ClipVolume& volume,
                                const PixelScale& scale)
{
    const size_t firstRun = runs_.size();
    uint8_t lastKind = kLeftOut;
    for (const DrawList::Mesh& mesh : meshes) {
        if (!SeeThrough(mesh) || !volume.Reaches(mesh.position, Radius(mesh)))
            continue;
        const uint8_t kind = KindOf(mesh, scale);
        // The size test keeps the first mesh from joining an opaque run or an earlier pass's.
        // Kinds A, A, B, A make three runs, because moving the last A forward would change the
        // blending order.
        if (runs_.size() > firstRun && kind == lastKind)
            ++runs_.back().count;
        else
            runs_.push_back(RunOf(kind, instances_.size(), 1));
        lastKind = kind;
        instances_.push_back(InstanceOf(mesh));
    }
}

} // namespace engine

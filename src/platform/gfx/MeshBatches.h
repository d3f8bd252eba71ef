#pragma once
#include "platform/gfx/DrawList.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ClipVolume;

// What an instanced draw reads for each mesh: the model matrix's top three rows, the rows of
// the normal matrix (rotation times inverse scale, so normals stay perpendicular under uneven
// scaling), the colour and the emission.
struct MeshInstance {
    std::array<float, 12> model{};
    std::array<float, 9> normal{};
    Color color;
    std::array<float, 3> emission{};
};

// How many pixels a metre covers in a pass: at one metre from 'eye' in a perspective view,
// everywhere in an orthographic one; and the radius in pixels under which spheres and
// cylinders take the coarse geometry (at 10 its silhouette keeps within a third of a pixel).
// 'eye' is where the pass looks from in either: its opaque meshes are drawn nearest first.
struct PixelScale {
    Vector3 eye;
    float pixelsPerMetre = 0.0f;
    bool perspective = false;
    float coarseBelowPixels = 10.0f;
};

// A frame's meshes gathered into runs, each run one instanced draw of one geometry. A pass
// holds its opaque meshes first, one run per kind: shape, detail (a round shape only a few
// pixels across takes the coarse geometry, which looks the same at that size) and mirroring
// (scaled negatively on an odd number of axes, its triangles wind the other way round), each
// run nearest to the eye first, so the depth test rejects what they hide before it is shaded. Then
// its see-through ones in the order given, since their blending depends on it (neighbours of
// one kind share a run). Meshes that the pass's clip volume cannot reach are left out. Keeps
// its capacity from frame to frame.
class MeshBatches {
public:
    struct Run {
        DrawShape shape = DrawShape::Box;
        bool coarse = false;
        bool mirrored = false;
        size_t first = 0; // into instances()
        size_t count = 0;
    };
    // Runs [firstRun, firstSeeThrough) are opaque, [firstSeeThrough, end) see-through.
    struct Pass {
        size_t firstRun = 0;
        size_t firstSeeThrough = 0;
        size_t end = 0;
    };

    void Reserve(size_t instanceCount, size_t runCount, size_t meshCount);
    void Clear();
    // With 'withSeeThrough' false only the opaque meshes count: glass lets the sun through.
    Pass Add(const std::vector<DrawList::Mesh>& meshes, const ClipVolume& volume, const PixelScale& scale,
             bool withSeeThrough);

    const std::vector<MeshInstance>& instances() const { return instances_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    static constexpr uint8_t kLeftOut = 0xff;

    void AddOpaque(const std::vector<DrawList::Mesh>& meshes, const ClipVolume& volume, const PixelScale& scale);
    void AddSeeThrough(const std::vector<DrawList::Mesh>& meshes, const ClipVolume& volume, const PixelScale& scale);

    std::vector<MeshInstance> instances_;
    std::vector<Run> runs_;
    std::vector<uint8_t> kinds_; // of each mesh of the pass being added, kLeftOut when not drawn
    struct Nearest {
        float distance; // from the eye to the mesh's bounding sphere
        uint32_t mesh;
        bool operator<(const Nearest& o) const { return distance < o.distance; }
    };
    std::vector<Nearest> order_; // the pass's opaque meshes by run, each run nearest first
};

} // namespace engine

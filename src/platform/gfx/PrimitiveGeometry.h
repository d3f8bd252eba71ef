#pragma once
#include "platform/gfx/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

// Triangles of one unit primitive (each fills a 1 m cube, see DrawShape), built once at start-up.
struct PrimitiveGeometry {
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices; // three per triangle, counter-clockwise seen from outside

    // Round shapes take 'segments' round their axis (a sphere half as many rings); boxes and
    // quads have no detail to change.
    static constexpr int kFineSegments = 24;
    static constexpr int kCoarseSegments = 12; // for what is only a few pixels across
    static PrimitiveGeometry Build(DrawShape shape, int segments = kFineSegments);
};

} // namespace engine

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

    static PrimitiveGeometry Build(DrawShape shape);
};

} // namespace engine

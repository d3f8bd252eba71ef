#include "platform/gfx/PrimitiveGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::DrawShape;
using engine::PrimitiveGeometry;
using engine::Vector3;

// Every primitive fills the unit cube exactly, so a mesh's scale is its size in metres, and
// its normals are unit length and point out of the shape's centre line.
TEST(PrimitiveGeometryTest, EachShapeFillsTheUnitCubeWithOutwardNormals)
{
    for (DrawShape shape : {DrawShape::Box, DrawShape::Sphere, DrawShape::Cylinder, DrawShape::Quad}) {
        const PrimitiveGeometry g = PrimitiveGeometry::Build(shape);
        ASSERT_FALSE(g.vertices.empty());
        ASSERT_EQ(g.indices.size() % 3, 0u);
        Vector3 low{1, 1, 1};
        Vector3 high{-1, -1, -1};
        for (const auto& v : g.vertices) {
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], v.position[axis]);
                high[axis] = std::max(high[axis], v.position[axis]);
            }
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
            const Vector3 fromAxis = shape == DrawShape::Cylinder ? Vector3{v.position.x, 0, v.position.z} : v.position;
            if (shape != DrawShape::Quad && fromAxis.sqrMagnitude() > 1e-6f) {
                EXPECT_GE(Vector3::Dot(v.normal, fromAxis), -1e-4f);
            }
        }
        const float depth = shape == DrawShape::Quad ? 0.0f : 0.5f;
        EXPECT_NEAR(low.x, -0.5f, 1e-4f);
        EXPECT_NEAR(high.x, 0.5f, 1e-4f);
        EXPECT_NEAR(low.y, -0.5f, 1e-4f);
        EXPECT_NEAR(high.y, 0.5f, 1e-4f);
        EXPECT_NEAR(low.z, -depth, 1e-2f);
        EXPECT_NEAR(high.z, depth, 1e-2f);
        for (uint16_t index : g.indices)
            EXPECT_LT(index, g.vertices.size());
    }
}

// Seen from outside every triangle runs counter-clockwise (in this left-handed world the
// right-hand cross product of its edges points inwards), so culling drops a closed shape's far side.
TEST(PrimitiveGeometryTest, EveryTriangleRunsCounterClockwiseSeenFromOutside)
{
    for (DrawShape shape : {DrawShape::Box, DrawShape::Sphere, DrawShape::Cylinder, DrawShape::Quad}) {
        const PrimitiveGeometry g = PrimitiveGeometry::Build(shape);
        int inwards = 0;
        for (size_t i = 0; i < g.indices.size(); i += 3) {
            const auto& a = g.vertices[g.indices[i]];
            const auto& b = g.vertices[g.indices[i + 1]];
            const auto& c = g.vertices[g.indices[i + 2]];
            const Vector3 across = Vector3::Cross(b.position - a.position, c.position - a.position);
            const Vector3 outwards = a.normal + b.normal + c.normal;
            EXPECT_LE(Vector3::Dot(across, outwards), 1e-6f) << static_cast<int>(shape) << ": triangle " << i / 3;
            inwards += Vector3::Dot(across, outwards) < 0.0f ? 1 : 0;
        }
        EXPECT_GT(inwards, static_cast<int>(g.indices.size() / 3) * 9 / 10) << "all but the poles' slivers";
    }
}

} // namespace

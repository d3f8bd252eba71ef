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

} // namespace

/*
 * Checks the ray-against-capsule and closest-point-on-triangle functions with plain numbers, so no
 * World is needed. A table drives the capsule cases, while the triangle cases share one right
 * triangle in the y = 0 plane.
 */
#include "platform/physics/ShapeMath.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct CapsuleRay {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    float radius;
    float halfHeight;
    bool hits;
    float distance;
};

// The half height leaves out the caps: with 1.0 and radius 0.5 the top is at 1.5, so a ray from y
// = 5 travels 3.5. A ray that starts inside counts as a miss.
const CapsuleRay kCapsuleRays[] = {
    {"down onto the top cap", {0, 5, 0}, {0, -1, 0}, 0.5f, 1.0f, true, 3.5f},
    {"up into the bottom cap", {0, -5, 0}, {0, 1, 0}, 0.5f, 1.0f, true, 3.5f},
    {"onto the side", {-5, 0.5f, 0}, {1, 0, 0}, 0.5f, 1.0f, true, 4.5f},
    {"a capsule that is a sphere, from above", {0, 5, 0}, {0, -1, 0}, 0.375f, 0.0f, true, 4.625f},
    {"a capsule that is a sphere, from below", {0, -5, 0}, {0, 1, 0}, 0.375f, 0.0f, true, 4.625f},
    {"a capsule that is a sphere, from the side", {5, 0, 0}, {-1, 0, 0}, 0.375f, 0.0f, true, 4.625f},
    {"passing beside", {-5, 0, 0.6f}, {1, 0, 0}, 0.5f, 1.0f, false, 0},
    {"from inside", {0, 0, 0}, {1, 0, 0}, 0.5f, 1.0f, false, 0},
};

TEST(ShapeMathTest, RaysAgainstCapsules)
{
    for (const CapsuleRay& ray : kCapsuleRays) {
        SCOPED_TRACE(ray.what);
        ShapeMath::RayHit hit;
        ASSERT_EQ(ShapeMath::RayCapsule(ray.origin, ray.direction, ray.radius, ray.halfHeight, 100.0f, hit), ray.hits);
        // Rows that miss carry 0 as a filler distance, so it is not compared.
        if (ray.hits) {
            EXPECT_NEAR(hit.distance, ray.distance, 1e-5f);
        }
    }
}

TEST(ShapeMathTest, ClosestPointOnATriangleCoversFaceEdgeAndCorner)
{
    const Vector3 a(0, 0, 0), b(2, 0, 0), c(0, 0, 2);
    EXPECT_EQ(ShapeMath::ClosestPointOnTriangle({0.5f, 3, 0.5f}, a, b, c), Vector3(0.5f, 0, 0.5f));
    EXPECT_EQ(ShapeMath::ClosestPointOnTriangle({1, 1, -3}, a, b, c), Vector3(1, 0, 0));
    EXPECT_EQ(ShapeMath::ClosestPointOnTriangle({-1, 0, -1}, a, b, c), a);
    // The nearest point lies on the edge x + z = 2, half way between b and c.
    const Vector3 hypotenuse = ShapeMath::ClosestPointOnTriangle({2, 0, 2}, a, b, c);
    EXPECT_NEAR(hypotenuse.x, 1.0f, 1e-6f);
    EXPECT_NEAR(hypotenuse.z, 1.0f, 1e-6f);
}

} // namespace
} // namespace engine

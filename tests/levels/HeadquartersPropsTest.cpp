/*
 * Tests two props of the headquarters: a floor grid that builds its own line mesh and collider,
 * and a hologram that sinks and starts again. The grid tests set its fields while its object is
 * asleep, wake it, step one frame and then check the lines by their vertices and indices and the
 * floor by casting rays down at it. The hologram test follows one particle for longer than a full
 * fall and checks its path at each frame.
 */
#include "levels/GridMesh.h"
#include "levels/HologramCloud.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HeadquartersPropsTest : public testing::Test {
protected:
    HeadquartersPropsTest()
    {
        engine::PhysicsWorld::Ensure(world);
        engine::RenderSystem::Ensure(world);
    }
    // Made asleep, so a test sets its fields before it wakes (as designer data is).
    slowfire::GridMesh& Grid()
    {
        floor = world.CreateGameObject("Grid Floor");
        floor->SetActive(false);
        // The line renderer and the collider sit on the same object as the grid, which fills them
        // when it wakes.
        lines = floor->AddComponent<engine::LineRenderer>();
        collider = floor->AddComponent<engine::MeshCollider>();
        return *floor->AddComponent<slowfire::GridMesh>();
    }
    bool FloorBelow(float x, float z)
    {
        // The ray starts 5 m up and reaches 5 m below the floor. A hit counts only within a
        // millimetre of y = 0, and the hit is read only when the ray has struck something.
        engine::RaycastHit hit;
        return engine::Physics::Raycast({x, 5.0f, z}, Vector3::down(), hit, 10.0f) && std::fabs(hit.point.y) < 1e-3f;
    }

    engine::World world;
    engine::GameObject* floor = nullptr;
    engine::LineRenderer* lines = nullptr;
    engine::MeshCollider* collider = nullptr;
};

TEST_F(HeadquartersPropsTest, TheDefaultGridIsEightByEightMetresCentredWithItsLinesAndAWalkableQuad)
{
    slowfire::GridMesh& grid = Grid();
    floor->SetActive(true);
    world.Step(kFrame);
    // Eight segments a side need nine vertices a side, so 9 x 9 = 81. The 512 indices are 8 x 8
    // cells with four edges each and two ends to an edge.
    ASSERT_EQ(grid.vertices().size(), 81u);
    EXPECT_EQ(grid.indices().size(), 512u);
    // Finds the extremes by comparison, so the check does not depend on the order of the vertices.
    // Eight cells of 1 m around the centre reach from -4 to 4.
    const auto [minX, maxX] = std::minmax_element(grid.vertices().begin(), grid.vertices().end(),
                                                  [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    const auto [minZ, maxZ] = std::minmax_element(grid.vertices().begin(), grid.vertices().end(),
                                                  [](const Vector3& a, const Vector3& b) { return a.z < b.z; });
    EXPECT_FLOAT_EQ(minX->x, -4.0f);
    EXPECT_FLOAT_EQ(maxX->x, 4.0f);
    EXPECT_FLOAT_EQ(minZ->z, -4.0f);
    EXPECT_FLOAT_EQ(maxZ->z, 4.0f);
    // The first cell's four edges, round the cell.
    const std::vector<int> firstCell(grid.indices().begin(), grid.indices().begin() + 8);
    // With nine vertices to a row, 9 and 10 are the neighbours of 0 and 1 in the next row. The
    // pairs are the edges 0-9, 9-10, 10-1 and 1-0, each cell drawing all four even where a
    // neighbour shares one.
    EXPECT_EQ(firstCell, (std::vector<int>{0, 9, 9, 10, 10, 1, 1, 0}));

    EXPECT_EQ(lines->meshName(), "Grid Mesh");
    EXPECT_EQ(lines->indices(), grid.indices());
    ASSERT_NE(lines->sharedMaterial, nullptr);
    EXPECT_EQ(lines->sharedMaterial->color, engine::Color(1.0f, 0.0f, 1.0f, 1.0f)) << "no material: magenta";
    // The collider is a single quad of two triangles over four corners, however many cells the
    // lines draw.
    EXPECT_EQ(collider->triangles, (std::vector<int>{0, 1, 2, 2, 1, 3}));
    EXPECT_TRUE(FloorBelow(0.0f, 0.0f));
    // One point just inside a corner and, after it, one half a metre past the edge, so the quad
    // must match the size of the grid.
    EXPECT_TRUE(FloorBelow(3.9f, -3.9f));
    EXPECT_FALSE(FloorBelow(4.5f, 0.0f));
}

TEST_F(HeadquartersPropsTest, AnUncentredGridStartsAtItsObjectAndKeepsItsMaterial)
{
    engine::Material blue;
    slowfire::GridMesh& grid = Grid();
    grid.isCentered = false;
    grid.xSegments = 2;
    grid.ySegments = 3;
    grid.xStep = 0.5f;
    grid.material = &blue;
    floor->SetActive(true);
    world.Step(kFrame);
    // Two by three segments give 3 x 4 = 12 vertices and 6 cells x 8 = 48 indices. The far corner
    // is at x = 2 x 0.5 = 1 and, with the other step left at its 1 m default, at z = 3.
    ASSERT_EQ(grid.vertices().size(), 12u);
    EXPECT_EQ(grid.indices().size(), 48u);
    EXPECT_EQ(grid.vertices().front(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(grid.vertices().back(), Vector3(1.0f, 0.0f, 3.0f));
    // Compared by address: the grid must use the very material it was given, not a copy or its
    // magenta stand-by.
    EXPECT_EQ(lines->sharedMaterial, &blue);
    EXPECT_TRUE(FloorBelow(0.9f, 2.9f));
    EXPECT_FALSE(FloorBelow(-0.5f, 1.0f));
}

TEST_F(HeadquartersPropsTest, AGridWithoutALineRendererSaysSoAndStillGivesItsFloor)
{
    // Built by hand because Grid() would add the line renderer that this case has to lack. The
    // capture starts before the step in which the grid wakes and logs its one error.
    floor = world.CreateGameObject("Bare Grid");
    collider = floor->AddComponent<engine::MeshCollider>();
    floor->AddComponent<slowfire::GridMesh>();
    engine::LogCapture log;
    world.Step(kFrame);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(FloorBelow(1.0f, 1.0f));
}

// A particle sinks its offset along the world's down, tumbling, and starts again at the top.
TEST_F(HeadquartersPropsTest, AHologramSinksItsOffsetThenStartsAgainFromTheTop)
{
    engine::GameObject* particle = world.CreateGameObject("Hologram");
    particle->transform().SetPosition({2.0f, 10.0f, -1.0f});
    auto* cloud = particle->AddComponent<slowfire::HologramCloud>();
    cloud->offset = 4.0f;
    // Equal minimum and maximum leave no room for chance. At 0.5 falls a second the 4 m from y =
    // 10 to y = 6 take 120 frames, so the 150 frames below hold one full fall and the start of the
    // next.
    cloud->minSpeed = cloud->maxSpeed = 0.5f; // a fall every two seconds
    cloud->minAngularSpeed = cloud->maxAngularSpeed = 90.0f;
    world.Step(kFrame);
    EXPECT_EQ(cloud->startPos(), Vector3(2.0f, 10.0f, -1.0f));
    EXPECT_EQ(cloud->endPos(), Vector3(2.0f, 6.0f, -1.0f));
    float lowest = 10.0f;
    bool restarted = false;
    float last = particle->transform().position().y;
    for (int frame = 0; frame < 150; ++frame) {
        world.Step(kFrame);
        const Vector3 at = particle->transform().position();
        EXPECT_FLOAT_EQ(at.x, 2.0f);
        EXPECT_GE(at.y, 6.0f - 1e-4f);
        EXPECT_LE(at.y, 10.0f + 1e-4f);
        // A fall moves the particle about 4 / 120 = 0.03 m a frame, so a rise of more than a metre
        // between two frames can only be the jump back to the top.
        restarted = restarted || at.y > last + 1.0f;
        lowest = std::min(lowest, at.y);
        last = at.y;
    }
    EXPECT_TRUE(restarted) << "back at the top within a fall and a half";
    // Shows that it came close to the end before it restarted, not that it turned back halfway.
    EXPECT_LT(lowest, 6.2f);
    EXPECT_NE(particle->transform().rotation(), engine::Quaternion::identity()) << "it tumbles";
}

} // namespace

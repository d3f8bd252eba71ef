/*
 * Checks that the heap blocks taken for Bullet are counted and that freed blocks are used again,
 * by switching a box off and on in a stepped world and watching the counter.
 */
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsAllocations.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A box that leaves the physics and comes back: Bullet frees its proxy and tree nodes and
// makes them again each time.
struct ComingAndGoing {
    ComingAndGoing()
    {
        PhysicsWorld::Ensure(world);
        world.CreateGameObject("Floor")->AddComponent<BoxCollider>();
        box = world.CreateGameObject("Box");
        box->transform().SetPosition({3, 0, 0});
        box->AddComponent<BoxCollider>();
        world.Step(kFrame);
    }
    void Cycles(int count)
    {
        for (int i = 0; i < count; ++i) {
            box->SetActive(false);
            world.Step(kFrame);
            box->SetActive(true);
            world.Step(kFrame);
        }
    }
    World world;
    GameObject* box = nullptr;
};

TEST(PhysicsAllocationsTest, CountsTheBlocksBulletTakesFromTheHeap)
{
    // Read before the scene exists, because building the scene is what takes the blocks.
    const uint64_t before = PhysicsAllocationCount();
    ComingAndGoing scene;
    EXPECT_GT(PhysicsAllocationCount(), before);
}

TEST(PhysicsAllocationsTest, BlocksBulletFreesServeItsNextAllocations)
{
    ComingAndGoing scene;
    scene.Cycles(3);
    // Three cycles first let the stock of blocks grow to what a cycle needs; a hundred more must
    // then leave the counter unmoved.
    const uint64_t warm = PhysicsAllocationCount();
    scene.Cycles(100);
    EXPECT_EQ(PhysicsAllocationCount(), warm);
}

} // namespace
} // namespace engine

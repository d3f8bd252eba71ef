#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsAllocations.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PhysicsAllocationsTest, CountsWhatBulletAllocatesOnceCountingIsOn)
{
    CountPhysicsAllocations();
    const uint64_t before = PhysicsAllocationCount();
    {
        World world;
        PhysicsWorld::Ensure(world);
        world.CreateGameObject("Box")->AddComponent<BoxCollider>();
        world.Step(0.02f);
    }
    EXPECT_GT(PhysicsAllocationCount(), before);
}

} // namespace
} // namespace engine

#include "AllocationCounter.h"
#include "EnemyLevel.h"
#include "core/ObjectPooler.h"
#include "enemies/EnemyProjectile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"
#include "time/TimeManager.h"

#include <cstdint>

// Every heap allocation of this test binary is counted, with the blocks Bullet's allocator
// takes from the heap: the benchmarks' counter is linked in.
namespace enemytest {
namespace {

using engine::GameObject;

constexpr int kPoolSize = 4;
constexpr float kMostFlightSeconds = 3.0f;
constexpr float kSettlingSeconds = 0.25f; // the level's first frames and physics steps

// What a level's components do from its first frame (sight, aim, timers): a ray cast and a
// timed routine.
class LevelActivity : public engine::Component {
public:
    void Start() override
    {
        engine::Physics::Raycast({0.0f, 1.0f, 0.0f}, engine::Vector3::down());
        StartCoroutine(Wait());
    }

private:
    engine::Coroutine Wait() { co_await engine::WaitForSeconds{1.0f}; }
};

// A pool of the content's enemy bullets filled at load, over the test level's floor.
class PooledBulletAllocationTest : public EnemyLevel, public testing::WithParamInterface<bool> {
protected:
    PooledBulletAllocationTest()
    {
        engine::RenderSystem::Ensure(world);
        level->AddComponent<LevelActivity>();
        world.BeginBuild();
        pool = world.CreateGameObject("EnemyGun")->AddComponent<slowfire::ObjectPooler>();
        pool->itemsToPool.push_back({content.library.FindTemplate("EnemyBullet"), kPoolSize, false});
        world.EndBuild();
        Run(kSettlingSeconds);
    }

    // One bullet from the pool fired down at the floor; false if its flight did not end there.
    bool FlyOnce()
    {
        GameObject* bullet = pool->GetPooledObject(0);
        if (!bullet)
            return false;
        bullet->transform().SetPositionAndRotation({0.0f, 2.0f, 0.0f}, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        bullet->SetActive(true);
        bool hit = false;
        for (float t = 0.0f; t < kMostFlightSeconds && bullet->activeSelf(); t += kFrame) {
            world.Step(kFrame);
            hit = hit || bullet->GetComponent<slowfire::EnemyProjectile>()->hasHit;
        }
        return hit && !bullet->activeSelf();
    }

    slowfire::ObjectPooler* pool = nullptr;
};

// Normal time, and slow motion, where the hit box joins the physics world for the flight.
TEST_P(PooledBulletAllocationTest, FirstFlightOfAPooledBulletAllocatesNothing)
{
    if (GetParam())
        slowfire::TimeManager::OnBeforeAbilityActivation.Raise();
    const uint64_t before = bench::AllocationCount();
    ASSERT_TRUE(FlyOnce());
    EXPECT_EQ(bench::AllocationCount() - before, 0u);
    EXPECT_EQ(pool->PoolSize(0), kPoolSize);
}

INSTANTIATE_TEST_SUITE_P(NormalAndSlowMotion, PooledBulletAllocationTest, testing::Bool());

} // namespace
} // namespace enemytest

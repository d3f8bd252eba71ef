/*
 * Loads the shipped content, starts at the headquarters and notes each enemy's position and yaw
 * after one step. The test then runs about fifteen seconds of frames, adding up the path each
 * enemy covers and keeping its largest turn from the starting yaw. Each frame it also counts the
 * running behaviour trees against the crowd controller's limit. The distances and turns are judged
 * only after the run.
 */
#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyHealth.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Storage.h"
#include "support/ContentFixture.h"
#include "support/GameStart.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

// The game scene and the range (the headquarters) from content, as the game loads them for a
// player past the tutorial, played for a while with nobody at the controls.
class RangeEnemiesTest : public testing::Test {
protected:
    RangeEnemiesTest()
    {
        // Leaving here keeps loaded false, so the test stops at its first assertion and prints the
        // content error.
        if (!content.Load(testsupport::GameContentFolder()))
            return;
        if (const auto* physics = content.Find<engine::PhysicsSettings>("Physics"))
            physics->Apply();
        world.AddSystem<engine::Storage>(folder);
        loaded = testsupport::StartAtHeadquarters(content, world);
        // The baseline is read after this step, so a shift during the first frame does not count
        // as walking.
        world.Step(kFrame);
        for (slowfire::EnemyHealth* enemy : world.FindObjectsOfType<slowfire::EnemyHealth>())
            enemies.push_back({&enemy->gameObject(), enemy->transform().position(), YawOf(enemy->gameObject())});
    }

    static float YawOf(const GameObject& object) { return object.transform().eulerAngles().y; }

    struct Watched {
        GameObject* enemy;
        Vector3 last;
        float startYaw;
        float walked = 0.0f;
        float turned = 0.0f;
    };

    // Order matters: folder is built from temp's path, and world, declared after the log, folder
    // and content, is destroyed before them.
    engine::LogCapture log;
    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    testsupport::ContentFixture content;
    engine::World world;
    bool loaded = false;
    std::vector<Watched> enemies;
};

TEST_F(RangeEnemiesTest, TheRangesEnemiesWalkTurnAndTakeTurns)
{
    ASSERT_TRUE(loaded) << content.lastError();
    ASSERT_EQ(enemies.size(), 4u);
    const slowfire::EnemyCrowndController* crowd = slowfire::EnemyCrowndController::Instance();
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->currentEnemies.size(), 4u);
    for (int frame = 0; frame < static_cast<int>(15.0f / kFrame); ++frame) {
        world.Step(kFrame);
        int running = 0;
        for (Watched& watched : enemies) {
            const Vector3 now = watched.enemy->transform().position();
            // Summing frame by frame gives path length, so a metre out and a metre back count as
            // two.
            watched.walked += Vector3::Distance(now, watched.last);
            watched.last = now;
            // DeltaAngle takes the short way round: from 350 to 10 degrees is 20, not 340. The
            // maximum survives a turn back.
            watched.turned = std::max(watched.turned, std::fabs(engine::Mathf::DeltaAngle(watched.startYaw, YawOf(*watched.enemy))));
            running += watched.enemy->GetComponent<engine::BehaviorTree>()->IsRunning() ? 1 : 0;
        }
        ASSERT_LE(running, crowd->maxNumberActivatedEnemies);
    }
    // The guard holds its post until it has fired a burst; the others walk or sidestep.
    for (const Watched& watched : enemies) {
        if (watched.enemy->name() != "Guard") {
            EXPECT_GT(watched.walked, 1.0f) << watched.enemy->name();
        }
        EXPECT_GT(watched.turned, 5.0f) << watched.enemy->name();
    }
    for (const char* part : {"Enemy", "NavMeshAgent", "Animator", "BehaviorTree", "Patrol"})
        EXPECT_EQ(log.Count(part), 0) << part;
}

} // namespace

/*
 * Checks that physics settings reach the static layer and collision lookups, both when loaded from
 * the game content and when filled in by hand. A World is created before these lookups, because
 * the names and switches belong to it.
 */
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PhysicsSettingsTest, TheGameContentNamesLayersAndSetsTheSwitchesOfEachWorld)
{
    testsupport::ContentFixture content;
    ASSERT_TRUE(content.Load(testsupport::GameContentFolder())) << content.lastError();
    const auto* settings = content.Find<PhysicsSettings>("Physics");
    ASSERT_NE(settings, nullptr);

    for (int round = 0; round < 2; ++round) { // layer names live per world
        World world;
        ASSERT_TRUE(content.library.AddScenesToBuildTable(world));
        EXPECT_EQ(LayerMask::NameToLayer("Player"), 14);
        EXPECT_EQ(LayerMask::NameToLayer("EnemyBullet"), 16);
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(16, 9));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(15, 9));
    }
}

TEST(PhysicsSettingsTest, ALayerOutsideTheRangeIsRefusedAndTheRestApplied)
{
    World world;
    LogCapture log;
    PhysicsSettings settings;
    settings.layers = {{40, "Nowhere"}, {20, "Lava"}};
    // Layer 40 and the pair with 99 are out of range and log one error apiece, which gives the
    // count of 2. Apply returns false yet keeps the valid entries, including layer 20 ignoring
    // itself.
    settings.ignoredCollisions = {{3, 99}, {20, 20}};
    EXPECT_FALSE(settings.Apply());
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), 20);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(20, 20));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

} // namespace
} // namespace engine

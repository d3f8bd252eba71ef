/*
 * Checks loot against the shipped content instead of hand-built objects: the game scene is loaded
 * with the range added to it, then crates and the loot terminal are exercised in place. Loading
 * happens once per test in the fixture's constructor, and each test starts by asserting that it
 * worked. Because drops are random, the crate tests either roll repeatedly or break many crates,
 * and compare the pickups with those present before.
 */
#include "platform/core/World.h"
#include "platform/physics/PhysicsSettings.h"
#include "progression/DataPoint.h"
#include "progression/LootDrop.h"
#include "progression/LootManager.h"
#include "progression/Pickup.h"
#include "support/ContentFixture.h"
#include "world/Destructible.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game scene with the range on top, from content.
class LootContentTest : public testing::Test, protected testsupport::ContentFixture {
protected:
    LootContentTest()
    {
        // A failed load only leaves the flag false and returns, as an ASSERT cannot end a test
        // from a constructor. Tests must check the flag before touching the world.
        loaded = Load(testsupport::GameContentFolder());
        if (!loaded)
            return;
        // The content's physics settings are applied before the scenes load, so the first frames
        // already run with them.
        if (const auto* physics = Find<engine::PhysicsSettings>("Physics"))
            physics->Apply();
        loaded = LoadScene(world, "Game") && LoadScene(world, "Range", engine::LoadSceneMode::Additive);
        world.StepFrames(3, kFrame);
    }

    std::vector<slowfire::Pickup*> ActivePickups() const
    {
        return world.FindObjectsOfType<slowfire::Pickup>();
    }

    engine::World world;
    bool loaded = false;
};

TEST_F(LootContentTest, ACratesLootLandsRoundTheCrateNotAboveIt)
{
    ASSERT_TRUE(loaded) << lastError();
    slowfire::LootDrop* crate = world.FindObjectOfType<slowfire::Destructible>()->GetComponent<slowfire::LootDrop>();
    ASSERT_NE(crate, nullptr);
    const std::vector<slowfire::Pickup*> before = ActivePickups();
    // Rolling stops at the first drop that adds a pickup, and after 20 tries at the latest.
    for (int i = 0; i < 20 && ActivePickups().size() == before.size(); ++i)
        crate->DropLoot(); // a roll may come up empty
    world.StepFrames(2, kFrame);
    int dropped = 0;
    for (slowfire::Pickup* pickup : ActivePickups()) {
        // Pickups that the scenes already held are skipped, so their height cannot decide the
        // result.
        if (std::find(before.begin(), before.end(), pickup) != before.end())
            continue;
        ++dropped;
        EXPECT_LT(pickup->transform().position().y, crate->transform().position().y + 1.0f);
    }
    // Without this check the test would pass with no drops at all, since the loop would have
    // compared nothing.
    EXPECT_GT(dropped, 0);
}

TEST_F(LootContentTest, BreakingACrateDropsItsLoot)
{
    ASSERT_TRUE(loaded) << lastError();
    const std::vector<slowfire::Destructible*> crates = world.FindObjectsOfType<slowfire::Destructible>();
    const size_t before = ActivePickups().size();
    // Breaks every crate that carries a drop, because a single crate's roll may give nothing.
    for (slowfire::Destructible* crate : crates)
        if (crate->GetComponent<slowfire::LootDrop>())
            crate->DestroyObject(crate->transform().position(), 1.0f);
    EXPECT_GT(ActivePickups().size(), before);
}

TEST_F(LootContentTest, TheRangesDataPointTakesAGunFromTheFirstLevelsTableAndLightsUp)
{
    ASSERT_TRUE(loaded) << lastError();
    slowfire::DataPoint* terminal = world.FindObjectOfType<slowfire::DataPoint>();
    slowfire::LootManager* loot = world.FindObjectOfType<slowfire::LootManager>();
    ASSERT_TRUE(terminal && loot);
    engine::GameObject* spot = world.Find("LootSpot");
    ASSERT_NE(spot, nullptr);
    // With a single spot there is just one place for the gun, so it must end up in the terminal
    // found above. The gun stays hidden there while the highlight shows that something is inside.
    loot->GenerateLootNoWave({spot}, 1);
    ASSERT_TRUE(terminal->spawnObject);
    EXPECT_FALSE(terminal->spawnObject->activeSelf());
    EXPECT_TRUE(terminal->lootHighlightParticle->activeSelf());
}

} // namespace

/*
 * Tests loot from the roll to the objects on the ground. The first part calls the table directly,
 * to see which entries one roll takes and how many pieces an entry gives. The second part drops
 * loot from an enemy, with pickups coming from the collectible pool that the game manager holds.
 * Chances of 100 and equal quantity bounds make those drops predictable, so the tests can count
 * active pool objects exactly.
 */
#include "core/ObjectPooler.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "progression/HealthDropPerkHandler.h"
#include "progression/LootDrop.h"
#include "progression/LootTable.h"
#include "records/PlayerPerks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using slowfire::Loot;
using slowfire::LootTable;

constexpr float kFrame = 1.0f / 60.0f;

struct RollCase {
    const char* name;
    float roll;
    std::vector<float> taken; // chances of the entries taken
};

class LootRollTest : public testing::TestWithParam<RollCase> {};

// One roll is compared with every entry, and an entry is taken when its chance is not below the
// roll. With 30, the entry of 10 is left out and the entry of 60 is taken; with 5 both are taken,
// in table order.
TEST_P(LootRollTest, OneRollTakesEveryEntryAtLeastAsLikely)
{
    LootTable table;
    table.loots = {Loot{0, 10.0f, 1, 1}, Loot{1, 60.0f, 1, 1}};
    engine::Random random{3};
    std::vector<Loot> taken;
    table.GetLoot(GetParam().roll, random, taken);
    // The two chances differ, so they are enough to identify the entries.
    std::vector<float> chances;
    for (const Loot& loot : taken)
        chances.push_back(loot.chance);
    EXPECT_EQ(chances, GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Loot, LootRollTest,
                         testing::Values(RollCase{"ThirtyTakesTheLikelyOne", 30.0f, {60.0f}},
                                         RollCase{"FiveTakesBoth", 5.0f, {10.0f, 60.0f}},
                                         RollCase{"SeventyTakesNone", 70.0f, {}}),
                         [](const testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

TEST(LootQuantityTest, TheUpperBoundIsLeftOutUnlessBothAreEqual)
{
    engine::Random random{11};
    std::set<int> seen;
    // Bounds of 1 and 3 can give 1 or 2. With 200 draws from a fixed seed, both values turn up and
    // the result is the same on each run.
    for (int i = 0; i < 200; ++i)
        seen.insert(LootTable::RandomQuantity(Loot{0, 100.0f, 1, 3}, random));
    EXPECT_EQ(seen, (std::set<int>{1, 2}));
    // Equal bounds would leave an empty range if the upper one were excluded, so 4 and 4 must give
    // exactly 4.
    EXPECT_EQ(LootTable::RandomQuantity(Loot{0, 100.0f, 4, 4}, random), 4);
}

// A drop over the game controller's collectible pool of 'pooled' plain objects per entry.
class LootDropTest : public testing::Test {
protected:
    // The pool size is a parameter so that a derived fixture can make the pool too small for one
    // drop.
    explicit LootDropTest(int pooled = 16)
    {
        pickupTemplate.name = "Pickup";
        pickupTemplate.build = [](engine::World& w) { return w.CreateGameObject("Pickup"); };
        // The first number of each entry matches a position in the pool's item list below. Equal
        // bounds fix the quantities at 3 and 2, so a full drop is 5 pickups.
        table.loots = {Loot{0, 100.0f, 3, 3}, Loot{1, 100.0f, 2, 2}};
        world.BeginBuild();
        pool = world.CreateGameObject("Collectibles")->AddComponent<slowfire::ObjectPooler>();
        pool->itemsToPool = {{&pickupTemplate, pooled, false}, {&pickupTemplate, pooled, false}};
        world.CreateGameObject("GameManager")->AddComponent<slowfire::GameManager>()->collectibleItemPool = pool;
        engine::GameObject* enemy = world.CreateGameObject("Enemy");
        // The enemy stands away from the origin, so pickups placed round the world's centre
        // instead of round the enemy would fail the radius check.
        enemy->transform().SetPosition({5.0f, 0.0f, -2.0f});
        drop = enemy->AddComponent<slowfire::LootDrop>();
        drop->sentinelLootTable = &table;
        drop->radius = 2.0f;
        handler = enemy->AddComponent<slowfire::HealthDropPerkHandler>();
        handler->lootDrop = drop;
        handler->playerPerks = &perks;
        world.EndBuild();
        // Collects the pooled objects once the build has ended, when the pool has already created
        // them as its children.
        for (engine::Transform* child : pool->transform().children())
            pooled_.push_back(&child->gameObject());
        world.Step(kFrame);
    }

    std::vector<engine::GameObject*> Active() const
    {
        std::vector<engine::GameObject*> active;
        for (engine::GameObject* pickup : pooled_)
            if (pickup->activeSelf())
                active.push_back(pickup);
        return active;
    }

    // The template, table and perks are declared before the world and so are destroyed after it.
    // Components in the world keep pointers to them, so this order should stay.
    engine::Template pickupTemplate;
    LootTable table;
    slowfire::PlayerPerks perks;
    engine::World world;
    slowfire::ObjectPooler* pool = nullptr;
    slowfire::LootDrop* drop = nullptr;
    slowfire::HealthDropPerkHandler* handler = nullptr;

private:
    std::vector<engine::GameObject*> pooled_; // pickups stay under the pool here
};

TEST_F(LootDropTest, EveryTakenEntryDropsItsQuantityWithinTheRadius)
{
    drop->DropLoot();
    const std::vector<engine::GameObject*> dropped = Active();
    ASSERT_EQ(dropped.size(), 5u);
    for (engine::GameObject* pickup : dropped) {
        // Pickups spread in the horizontal plane only: the height must match the enemy's, and the
        // distance is measured from x and z, with a small allowance for rounding.
        const engine::Vector3 offset = pickup->transform().position() - drop->transform().position();
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        EXPECT_LE(std::hypot(offset.x, offset.z), drop->radius + 1e-4f);
    }
}

TEST_F(LootDropTest, OnlyForwardKeepsTheDropsOnOneSide)
{
    drop->OnlyForward = true;
    // Positions are random, so three rounds of five pickups make a stray one more likely to show.
    for (int i = 0; i < 3; ++i) {
        drop->DropLoot();
        for (engine::GameObject* pickup : Active()) {
            EXPECT_GE(pickup->transform().position().x, drop->transform().position().x - 1e-4f);
            // Turned off after the check, so the next round looks only at its own pickups.
            pickup->SetActive(false);
        }
    }
}

TEST_F(LootDropTest, TheHealthPerkDropsOnlyWhenOwned)
{
    // The same call is made before and after the unlock, so the perk is the only thing that
    // differs.
    handler->ActivateEffect();
    EXPECT_TRUE(Active().empty());
    perks.UnlockPerk(slowfire::PlayerPerks::PerkType::HealthBox);
    handler->ActivateEffect();
    EXPECT_EQ(Active().size(), 5u);
}

class SpentCollectiblesTest : public LootDropTest {
protected:
    SpentCollectiblesTest() : LootDropTest(2) {}
};

TEST_F(SpentCollectiblesTest, ASpentEntrySkipsWhatItCannotGive)
{
    drop->DropLoot();
    // The first entry wants 3 but its pool holds 2, and the second gets both of its 2. Running
    // short must not stop the entries that follow.
    EXPECT_EQ(Active().size(), 4u) << "2 of the first entry's 3, both of the second's";
}

} // namespace

/*
 * Checks when two perk handlers spawn an extra bullet from the world pool, what a piercing bullet
 * carries, and what happens when the pool has none to give. The fixture puts the piercing handler
 * on the gun and the explosive one on an enemy, and both read the same perk record. A test unlocks
 * perks, forces the chance to 1 where it needs certainty, calls ActivateEffect and then looks for
 * pooled bullets that became active. Log lines go to a shared sink, which the fixture takes over
 * at the start and must hand back at the end.
 */
#include "core/ObjectPooler.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progression/ExplosiveDeathPerkHandler.h"
#include "progression/PiercingShotPerkHandler.h"
#include "support/rig/GunRig.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using PerkType = slowfire::PlayerPerks::PerkType;
using slowfire::Projectile;

constexpr int kBlasts = 6;   // world pool entry of the explosive projectile
constexpr int kPiercing = 7; // and of the piercing one
// At one in four, 400 tries give about 100 hits with a standard deviation near 9, so the bounds of
// 50 and 150 used below are practically never crossed by chance.
constexpr int kTries = 400;

// The game controller's world pool (entries 6 and 7 hold bullets, 'pooled' each), a gun of
// two levels (damage 3, then 5) and both perk handlers.
class PerkHandlersTest : public testing::Test {
protected:
    explicit PerkHandlersTest(int pooled = 64)
    {
        // The lambda holds 'this', so the sink must not outlive the fixture; the destructor clears
        // it.
        engine::Debug::SetSink([this](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        assets.levels[0].damage = 3;
        assets.levels[1].damage = 5;
        assets.levels[1].bulletVelocity = 240.0f;
        world.BeginBuild();
        auto* poolObject = world.CreateGameObject("WorldPool");
        pool = poolObject->AddComponent<slowfire::ObjectPooler>();
        // Eight slots make indices 6 and 7 valid; the slots before them keep their default values.
        pool->itemsToPool.resize(8);
        pool->itemsToPool[kBlasts] = {&assets.bullet, pooled, false};
        pool->itemsToPool[kPiercing] = {&assets.bullet, pooled, false};
        world.CreateGameObject("GameManager")->AddComponent<slowfire::GameManager>()->worldItemPool = pool;
        gun = rig.AddGun(slowfire::WeaponType::AR, [this](slowfire::Weapon& weapon) {
            weapon.levels = {&assets.levels[0], &assets.levels[1]};
        });
        piercing = gun->gameObject().AddComponent<slowfire::PiercingShotPerkHandler>();
        piercing->weapon = gun;
        piercing->playerPerks = &assets.perks;
        explosive = world.CreateGameObject("Enemy")->AddComponent<slowfire::ExplosiveDeathPerkHandler>();
        explosive->playerPerks = &assets.perks;
        world.EndBuild();
        // Collected once, while all the bullets are still under the pool. A later search there
        // would miss a bullet in flight.
        pool->gameObject().GetComponentsInChildren(pooled_, true);
        world.Step(testing_support::kRigFrame);
    }
    ~PerkHandlersTest() override { engine::Debug::SetSink({}); }

    // The world pool's active bullets (a flying bullet leaves the pool's children).
    std::vector<Projectile*> Active() const
    {
        std::vector<Projectile*> found;
        for (Projectile* projectile : pooled_)
            if (projectile->gameObject().activeSelf())
                found.push_back(projectile);
        return found;
    }
    // Activations of one handler over kTries calls, each bullet sent back to the pool.
    template <class Handler>
    int Activations(Handler& handler)
    {
        int count = 0;
        // Switching each bullet off again keeps it from being counted in the next round and lets
        // 64 bullets serve 400 calls.
        for (int i = 0; i < kTries; ++i) {
            handler.ActivateEffect();
            for (Projectile* projectile : Active()) {
                projectile->gameObject().SetActive(false);
                ++count;
            }
        }
        return count;
    }

    testing_support::GunAssets assets;
    engine::World world;
    testing_support::GunRig rig{world, assets, testing_support::GunRig::TimeScene()};
    slowfire::ObjectPooler* pool = nullptr;
    slowfire::Weapon* gun = nullptr;
    slowfire::PiercingShotPerkHandler* piercing = nullptr;
    slowfire::ExplosiveDeathPerkHandler* explosive = nullptr;
    std::vector<std::string> logged;

private:
    std::vector<Projectile*> pooled_;
};

struct PiercingCase {
    const char* name;
    int levelIndex;
    float damage; // the level's damage x 1.5, halves to even
};

class PiercingDamageTest : public PerkHandlersTest, public testing::WithParamInterface<PiercingCase> {};

TEST_P(PiercingDamageTest, ThePiercingBulletTakesTheLevelTheGunHasWhenItFires)
{
    assets.perks.UnlockPerk(PerkType::PiercingShot);
    piercing->chance = 1.0f;
    gun->SetLevelIndex(GetParam().levelIndex);
    piercing->ActivateEffect();
    const std::vector<Projectile*> bullets = Active();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_FLOAT_EQ(bullets[0]->damage, GetParam().damage);
    // Level indices start at 1 while the level array starts at 0, hence the minus one.
    EXPECT_FLOAT_EQ(bullets[0]->speed, assets.levels[static_cast<size_t>(GetParam().levelIndex - 1)].bulletVelocity);
}

// 3 x 1.5 = 4.5 goes down to 4 and 5 x 1.5 = 7.5 goes up to 8. Both cases are needed: rounding
// halves up would give 5 for the first, and cutting off the fraction would give 7 for the second.
INSTANTIATE_TEST_SUITE_P(Perks, PiercingDamageTest,
                         testing::Values(PiercingCase{"ThreeGivesFour", 1, 4.0f},
                                         PiercingCase{"UpgradedFiveGivesEight", 2, 8.0f}),
                         [](const testing::TestParamInfo<PiercingCase>& info) { return std::string(info.param.name); });

TEST_F(PerkHandlersTest, WithoutThePerksNothingSpawns)
{
    // With both chances at 1 the draw cannot be what stops a spawn, so a count of zero is due to
    // the locked perks.
    piercing->chance = 1.0f;
    explosive->chanceToExplode = 1.0f;
    EXPECT_EQ(Activations(*piercing), 0);
    EXPECT_EQ(Activations(*explosive), 0);
}

TEST_F(PerkHandlersTest, AKillExplodesAboutOneTimeInFourAtTheDefaultChance)
{
    assets.perks.UnlockPerk(PerkType::ExplosiveDeath);
    const int blasts = Activations(*explosive);
    EXPECT_GT(blasts, kTries / 8);
    EXPECT_LT(blasts, kTries * 3 / 8);
}

TEST_F(PerkHandlersTest, AShotAddsAPiercingBulletAboutOneTimeInFour)
{
    assets.perks.UnlockPerk(PerkType::PiercingShot);
    const int bullets = Activations(*piercing);
    EXPECT_GT(bullets, kTries / 8);
    EXPECT_LT(bullets, kTries * 3 / 8);
}

// Zero bullets per entry, so the pool has the entries but nothing in them.
class SpentPoolTest : public PerkHandlersTest {
protected:
    SpentPoolTest() : PerkHandlersTest(0) {}
};

TEST_F(SpentPoolTest, ASpentPoolEntrySpawnsNothingAndSaysSo)
{
    assets.perks.UnlockPerk(PerkType::PiercingShot);
    assets.perks.UnlockPerk(PerkType::ExplosiveDeath);
    piercing->chance = 1.0f;
    explosive->chanceToExplode = 1.0f;
    piercing->ActivateEffect();
    explosive->ActivateEffect();
    EXPECT_TRUE(Active().empty());
    // The message ends in the pool index, which tells the two handlers' failures apart: 7 for
    // piercing, 6 for explosive.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "No free world item 7"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "No free world item 6"), logged.end());
}

} // namespace

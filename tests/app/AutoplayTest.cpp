#include "Autoplay.h"

#include "Game.h"
#include "platform/core/World.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using slowfire::PlayCounter;

// The run's tally follows the gameplay's own events, whoever raises them.
TEST(AutoplayTest, TheTallyCountsShotsHitsHeadHitsAndSwapsFromGameplayEvents)
{
    slowfire::Game game(2, (std::filesystem::temp_directory_path() / "slowfire-autoplay-test").string(),
                        slowfire::SoundOutput::Silent);
    ASSERT_TRUE(game.Load());
    engine::GameObject* target = game.world().CreateGameObject("Target");
    const int listenersBefore = slowfire::Weapon::OnFire.Count() + slowfire::Projectile::OnHitInfo.Count();
    {
        slowfire::Autoplay autoplay(game, 2, 1.0f);
        for (int i = 0; i < 3; ++i)
            slowfire::Weapon::OnFire.Raise();
        slowfire::Projectile::OnHitInfo.Raise(0, target);  // head
        slowfire::Projectile::OnHitInfo.Raise(1, target);  // body
        slowfire::Projectile::OnHitInfo.Raise(-1, nullptr); // a wall: no hit
        slowfire::WeaponManager::OnWeaponSwap.Raise();
        const slowfire::PlayStats& stats = autoplay.stats();
        EXPECT_EQ(stats.count(PlayCounter::ShotsFired), 3);
        EXPECT_EQ(stats.count(PlayCounter::Hits), 2);
        EXPECT_EQ(stats.count(PlayCounter::HeadHits), 1);
        EXPECT_EQ(stats.count(PlayCounter::WeaponSwaps), 1);
    }
    // Its subscriptions go with it.
    EXPECT_EQ(slowfire::Weapon::OnFire.Count() + slowfire::Projectile::OnHitInfo.Count(), listenersBefore);
}

} // namespace

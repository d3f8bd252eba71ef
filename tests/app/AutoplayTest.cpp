/*
 * Checks that Autoplay's tally follows the gameplay signals. Each test loads a game, attaches an
 * Autoplay, raises signals or brings about deaths and saves, and reads the counters through
 * stats(). The signals are static and thus shared by the whole process, so the first test also
 * checks that Autoplay removes its listeners when it is destroyed.
 */
#include "Autoplay.h"

#include "Game.h"
#include "SavedGame.h"
#include "enemies/EnemyHealth.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "progression/Pickup.h"
#include "progression/UIPerkScreen.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using slowfire::Game;
using slowfire::PlayCounter;

// The run's tally follows the gameplay's own events, whoever raises them.
TEST(AutoplayTest, TheTallyCountsShotsHitsHeadHitsAndSwapsFromGameplayEvents)
{
    slowfire::Game game(2, (std::filesystem::temp_directory_path() / "slowfire-autoplay-test").string(),
                        slowfire::SoundOutput::Silent);
    ASSERT_TRUE(game.Load());
    engine::GameObject* target = game.world().CreateGameObject("Target");
    // Taken once the game has loaded and before Autoplay exists, so that listeners the game itself
    // may have are in both counts.
    const int listenersBefore = slowfire::Weapon::OnFire.Count() + slowfire::Projectile::OnHitInfo.Count();
    {
        // The inner scope destroys Autoplay before the listeners are counted again.
        slowfire::Autoplay autoplay(game, 2, 1.0f);
        for (int i = 0; i < 3; ++i)
            slowfire::Weapon::OnFire.Raise();
        // The first argument tells the hits apart: 0 and 1 both count as hits, giving 2, and only
        // 0 is also a head hit, giving 1.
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

// With 10 health, one blow of 100 kills. The fields are set after the component is added, so the
// caller steps the game before doing any damage.
slowfire::EnemyHealth* AddEnemy(slowfire::Game& game, bool boss)
{
    engine::GameObject* object = game.world().CreateGameObject("Enemy");
    object->SetTag("Enemy");
    auto* enemy = object->AddComponent<slowfire::EnemyHealth>();
    enemy->maxHealth = 10.0f;
    enemy->isBoss = boss;
    return enemy;
}

// Kills count the player's own, bosses apart; the revive's sweep counts none.
TEST(AutoplayTest, TheTallyCountsKillsBossesPerksPickupsAndSaves)
{
    slowfire::Game game(3, (std::filesystem::temp_directory_path() / "slowfire-autoplay-kills").string(),
                        slowfire::SoundOutput::Silent);
    ASSERT_TRUE(game.Load());
    slowfire::Autoplay autoplay(game, 3, 1.0f);
    for (int frame = 0; frame < 10; ++frame) // the first scene gives way and the save is read
        game.Step(Game::kFrameSeconds);
    slowfire::EnemyHealth* grunt = AddEnemy(game, false);
    slowfire::EnemyHealth* boss = AddEnemy(game, true);
    slowfire::EnemyHealth* swept = AddEnemy(game, false);
    game.Step(Game::kFrameSeconds);
    grunt->TakeDamage(100.0f, 0.0f, engine::Vector3::zero());
    grunt->TakeDamage(100.0f, 0.0f, engine::Vector3::zero()); // a corpse dies once
    boss->TakeDamage(100.0f, 0.0f, engine::Vector3::zero());
    swept->killByCommand();
    slowfire::UIPerkScreen::OnPerkUnlocked.Raise();
    slowfire::Pickup::OnCollected.Raise();
    slowfire::Pickup::OnCollected.Raise();
    // A reference, so later reads through it see the counts made after this line.
    const slowfire::PlayStats& stats = autoplay.stats();
    // The folder is declared before the save that uses it and so outlives it.
    engine::DataFolder folder(app_testing::FreshDataDir());
    slowfire::SaveTemplate save;
    save.UseDataFolder(folder);
    save.Load(false);
    // The game may have saved during the frames above, so the test checks the increase and not the
    // total.
    const int savesBefore = stats.count(PlayCounter::SavesWritten);
    {
        // The batch ends with this scope, and the count is read only after that.
        slowfire::SaveTemplate::Batch batch(save); // two saves of one moment write one file
        ASSERT_TRUE(save.Save());
        ASSERT_TRUE(save.Save());
    }
    EXPECT_EQ(stats.count(PlayCounter::SavesWritten), savesBefore + 1);
    // The grunt and the boss make two, and the boss is counted again under BossesKilled. The
    // second blow to the grunt and the enemy killed by command add nothing.
    EXPECT_EQ(stats.count(PlayCounter::EnemiesKilled), 2);
    EXPECT_EQ(stats.count(PlayCounter::BossesKilled), 1);
    EXPECT_EQ(stats.count(PlayCounter::PerksTaken), 1);
    EXPECT_EQ(stats.count(PlayCounter::Pickups), 2);
}

} // namespace

/*
 * Keeps the tally of a scripted run by two routes. Gameplay events call small handlers that bump
 * counters in stats_ as things happen, while AfterStep polls what it has to compare from step to
 * step: the clock, the watched targets and the save record. The constructor subscribes and the
 * destructor unsubscribes, so the Game passed in has to outlive this object. A loop calls
 * BeforeStep and AfterStep around each world step until finished() is true, then Report closes the
 * statistics and prints them.
 */
#include "Autoplay.h"

#include "Game.h"
#include "enemies/EnemyHealth.h"
#include "flow/GameManager.h"
#include "persistence/SaveTemplate.h"
#include "platform/storage/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progression/Pickup.h"
#include "progression/UIPerkScreen.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "world/Target.h"

#include <cmath>
#include <cstdio>

namespace slowfire {

namespace {

// Projectile::OnHitInfo's first argument.
constexpr int kHeadHit = 0;
constexpr int kBodyHit = 1;

} // namespace

// The planned time becomes a number of steps, rounded to the nearest: if a frame lasted 0.02 s, 10
// s would give 500. Rounding keeps a quotient such as 499.9999 from losing a step.
Autoplay::Autoplay(Game& game, uint64_t seed, float seconds)
    : game_(game), bot_(game.world(), seed), stats_(seed),
      plannedFrames_(static_cast<int>(std::lround(seconds / Game::kFrameSeconds)))
{
    Weapon::OnFire.Add(this, &Autoplay::OnShot);
    Projectile::OnHitInfo.Add(this, &Autoplay::OnHit);
    WeaponManager::OnWeaponSwap.Add(this, &Autoplay::OnWeaponSwap);
    GameManager::onLevelUnLoaded.Add(this, &Autoplay::OnLevelCompleted);
    GameManager::onGameOver.Add(this, &Autoplay::OnDeath);
    GameManager::onContinueGame.Add(this, &Autoplay::OnRevive);
    GameManager::onRestartGame.Add(this, &Autoplay::OnRestart);
    EnemyHealth::OnKilled.Add(this, &Autoplay::OnKill);
    UIPerkScreen::OnPerkUnlocked.Add(this, &Autoplay::OnPerkTaken);
    Pickup::OnCollected.Add(this, &Autoplay::OnPickup);
    SaveTemplate::onSaved.Add(this, &Autoplay::OnSaved);
    // Covers scenes loaded from now on; the loop below takes the targets already in the world.
    game.world().scenes().sceneLoaded.Add(this, &Autoplay::WatchTargets);
    for (Target* target : game.world().FindObjectsOfType<Target>(true))
        targets_.push_back({target, false});
}

void Autoplay::WatchTargets(engine::Scene& scene, engine::LoadSceneMode)
{
    // The search spans the whole world, so the scene check keeps targets of earlier scenes from
    // being listed, and later counted, twice.
    for (Target* target : game_.world().FindObjectsOfType<Target>(true))
        if (target->gameObject().scene() == &scene)
            targets_.push_back({target, false});
}

Autoplay::~Autoplay()
{
    // Every Add in the constructor needs its RemoveAll here, or an event raised later would call
    // into a destroyed object.
    Weapon::OnFire.RemoveAll(this);
    Projectile::OnHitInfo.RemoveAll(this);
    WeaponManager::OnWeaponSwap.RemoveAll(this);
    GameManager::onLevelUnLoaded.RemoveAll(this);
    GameManager::onGameOver.RemoveAll(this);
    GameManager::onContinueGame.RemoveAll(this);
    GameManager::onRestartGame.RemoveAll(this);
    EnemyHealth::OnKilled.RemoveAll(this);
    UIPerkScreen::OnPerkUnlocked.RemoveAll(this);
    Pickup::OnCollected.RemoveAll(this);
    SaveTemplate::onSaved.RemoveAll(this);
    game_.world().scenes().sceneLoaded.RemoveAll(this);
}

void Autoplay::OnHit(int hitIndex, engine::GameObject*)
{
    // Other indices are not tallied. A head hit raises both Hits and HeadHits, so body hits are
    // the difference.
    if (hitIndex != kHeadHit && hitIndex != kBodyHit)
        return;
    stats_.Count(PlayCounter::Hits);
    if (hitIndex == kHeadHit)
        stats_.Count(PlayCounter::HeadHits);
}

void Autoplay::OnKill(const EnemyHealth& enemy)
{
    stats_.Count(PlayCounter::EnemiesKilled);
    if (enemy.isBoss)
        stats_.Count(PlayCounter::BossesKilled);
}

// Must follow each world step: finished() relies on the frames observed here.
void Autoplay::AfterStep()
{
    stats_.ObserveFrame(game_.world().time);
    CountDestroyedTargets();
    WatchTheSave();
}

// Unlocks and currencies only grow in play (a game over keeps them); the tutorial counts once
// the run was seen in it and the game then marks it done.
void Autoplay::WatchTheSave()
{
    const GameManager* game = GameManager::Instance();
    const SaveTemplate* save = game ? game->playerSave : nullptr;
    // Until the save is loaded and the game initialized, the last seen values stay at kNotSeen, so
    // loading existing progress does not count as growth.
    if (!save || !save->loadedOnce() || !game->gameInitialized)
        return;
    CountGrowth(PlayCounter::WeaponsUnlocked, save->weaponUnlockLevel, weaponUnlockLevel_);
    CountGrowth(PlayCounter::Netcoin, save->netcoinSaved, netcoin_);
    if (!game->tutorialDone) {
        inTutorial_ = true;
    } else if (inTutorial_) {
        inTutorial_ = false;
        stats_.CompletedTutorial();
    }
}

// From kNotSeen, a first value of 100 counts nothing, and a following 130 adds 30. A drop adds
// nothing but becomes the new base.
void Autoplay::CountGrowth(PlayCounter counter, int value, int& lastSeen)
{
    if (lastSeen != kNotSeen && value > lastSeen)
        stats_.Count(counter, value - lastSeen);
    lastSeen = value;
}

// A target that died, or was taken out of the world, counts once.
void Autoplay::CountDestroyedTargets()
{
    for (WatchedTarget& watched : targets_) {
        if (watched.counted)
            continue;
        const Target* target = watched.target.Get();
        if (target && !target->isDead)
            continue;
        // The entry stays in the list, and this flag stops it being counted again on the next
        // step.
        watched.counted = true;
        stats_.Count(PlayCounter::TargetsDestroyed);
    }
}

bool Autoplay::SaveWritten() const
{
    const GameManager* game = GameManager::Instance();
    SaveTemplate* save = game ? game->playerSave : nullptr;
    if (!save)
        return false;
    // Flushed first, so the file check comes after any pending write has been asked for.
    save->Flush();
    return game_.dataFolder().Exists(save->LocalFileName());
}

bool Autoplay::finished() const { return stats_.frames() >= plannedFrames_; }

void Autoplay::Report(double realSeconds)
{
    // SaveWritten runs before Finish, and both texts are built from the finished statistics.
    stats_.Finish(realSeconds, engine::Debug::ErrorCount(), SaveWritten());
    std::fputs(stats_.HumanSummary().c_str(), stdout);
    std::puts(stats_.JsonLine().c_str());
    std::fflush(stdout);
}

} // namespace slowfire

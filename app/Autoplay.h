#pragma once
#include "AutoplayBot.h"
#include "PlayStats.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
class Scene;
enum class LoadSceneMode;
}

namespace slowfire {

class EnemyHealth;
class Game;
class Target;

// The scripted player and the tally of its run, for either loop. The tally listens to the
// gameplay's own events: shots (Weapon::OnFire), hits and head hits (Projectile::OnHitInfo),
// gun switches (WeaponManager::OnWeaponSwap), completed levels (GameManager::onLevelUnLoaded),
// deaths, revives and restarts (GameManager::onGameOver, onContinueGame, onRestartGame), kills
// (EnemyHealth::OnKilled), perks taken (UIPerkScreen::OnPerkUnlocked), pickups
// (Pickup::OnCollected) and saves (SaveTemplate::onSaved). The training targets of each scene
// that loads are counted as they die, and the save record tells the weapons unlocked, the
// Netcoin gained and the tutorial finished (no event says so); the clock gives the rest.
class Autoplay {
public:
    Autoplay(Game& game, uint64_t seed, float seconds);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Around each World::Step.
    void BeforeStep() { bot_.Drive(); }
    void AfterStep();
    // The planned simulated time has passed.
    bool finished() const;
    // Prints the human summary and the JSON line to stdout.
    void Report(double realSeconds);

    const PlayStats& stats() const { return stats_; }

private:
    void OnShot() { stats_.Count(PlayCounter::ShotsFired); }
    void OnHit(int hitIndex, engine::GameObject* target);
    void OnWeaponSwap() { stats_.Count(PlayCounter::WeaponSwaps); }
    void OnLevelCompleted() { stats_.Count(PlayCounter::LevelsCompleted); }
    void OnDeath() { stats_.Count(PlayCounter::Deaths); }
    void OnRevive() { stats_.Count(PlayCounter::Revives); }
    void OnRestart() { stats_.Count(PlayCounter::Restarts); }
    void OnKill(const EnemyHealth& enemy);
    void OnPerkTaken() { stats_.Count(PlayCounter::PerksTaken); }
    void OnPickup() { stats_.Count(PlayCounter::Pickups); }
    void OnSaved() { stats_.Count(PlayCounter::SavesWritten); }
    void WatchTargets(engine::Scene& scene, engine::LoadSceneMode mode);
    bool SaveWritten() const;

    void CountDestroyedTargets();
    void WatchTheSave();
    // Adds what 'value' grew by since it was last seen (nothing the first time).
    void CountGrowth(PlayCounter counter, int value, int& lastSeen);

    struct WatchedTarget {
        engine::Handle<Target> target;
        bool counted = false;
    };

    Game& game_;
    AutoplayBot bot_;
    std::vector<WatchedTarget> targets_; // the training targets of the scenes loaded so far
    PlayStats stats_;
    int plannedFrames_;
    static constexpr int kNotSeen = -1;
    int weaponUnlockLevel_ = kNotSeen;
    int netcoin_ = kNotSeen;
    bool inTutorial_ = false; // seen playing it, so it was finished in this run
};

} // namespace slowfire

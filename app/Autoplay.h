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

class Game;
class Target;

// The scripted player and the tally of its run, for either loop. The tally listens to the
// gameplay's own events: shots (Weapon::OnFire), hits and head hits (Projectile::OnHitInfo),
// gun switches (WeaponManager::OnWeaponSwap), completed levels (GameManager::onLevelUnLoaded)
// and deaths (GameManager::onGameOver); the training targets of each scene that loads are
// counted as they die (no event says so); the clock gives the rest.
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
    void WatchTargets(engine::Scene& scene, engine::LoadSceneMode mode);
    bool SaveWritten() const;

    void CountDestroyedTargets();

    struct WatchedTarget {
        engine::Handle<Target> target;
        bool counted = false;
    };

    Game& game_;
    AutoplayBot bot_;
    std::vector<WatchedTarget> targets_; // the training targets of the scenes loaded so far
    PlayStats stats_;
    int plannedFrames_;
};

} // namespace slowfire

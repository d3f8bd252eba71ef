#pragma once
#include "AutoplayBot.h"
#include "PlayStats.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

class Game;
class Target;

// The scripted player and the tally of its run, for either loop. The tally listens to the
// gameplay's own events: shots (Weapon::OnFire), hits and head hits (Projectile::OnHitInfo)
// and gun switches (WeaponManager::OnWeaponSwap); training targets are counted as they die
// (no event says so); the clock gives the rest.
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

    void CountDestroyedTargets();

    struct WatchedTarget {
        engine::Handle<Target> target;
        bool counted = false;
    };

    Game& game_;
    AutoplayBot bot_;
    std::vector<WatchedTarget> targets_; // the level's training targets, found at the start
    PlayStats stats_;
    int plannedFrames_;
};

} // namespace slowfire

#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace engine {
struct Time;
}

namespace slowfire {

// What gameplay reports to the summary of a run.
enum class PlayCounter {
    ShotsFired,
    Hits,
    HeadHits,
    TargetsDestroyed,
    WeaponSwaps,
    LevelsCompleted,
    Deaths,
    EnemiesKilled,
    BossesKilled,
    Revives,
    Restarts,
    PerksTaken,
    WeaponsUnlocked,
    Pickups,
    Netcoin,
    SavesWritten,
    kCount
};

// The tally of an autoplay run. The clock gives frames, simulated time and the time-scale
// story (slow-motion cycles, shot freezes, the lowest scale) by itself; gameplay events feed
// the counters through Count. Printed as a human summary and one JSON line; nothing in it
// depends on the machine except realSeconds.
class PlayStats {
public:
    static constexpr float kSlowMotionScale = 0.05f;

    explicit PlayStats(uint64_t seed) : seed_(seed) {}

    void Count(PlayCounter counter, int amount = 1);
    // After every frame.
    void ObserveFrame(const engine::Time& time);
    void CompletedTutorial() { tutorialCompleted_ = true; }
    // 'saveWritten': the run left its save file in the data folder.
    void Finish(double realSeconds, int errorsLogged, bool saveWritten);

    int count(PlayCounter counter) const { return counters_[static_cast<size_t>(counter)]; }
    int frames() const { return frames_; }
    int slowMotionCycles() const { return slowMotionCycles_; }
    int shotFreezes() const { return shotFreezes_; }
    float minTimeScale() const { return minTimeScale_; }

    std::string HumanSummary() const;
    std::string JsonLine() const;

private:
    uint64_t seed_;
    std::array<int, static_cast<size_t>(PlayCounter::kCount)> counters_{};
    int frames_ = 0;
    double simulatedSeconds_ = 0.0;
    double scaledSeconds_ = 0.0;
    int slowMotionCycles_ = 0;
    int shotFreezes_ = 0;
    float minTimeScale_ = 1.0f;
    float lastTimeScale_ = 1.0f;
    bool inSlowMotion_ = false;
    double realSeconds_ = 0.0;
    int errorsLogged_ = 0;
    bool saveWritten_ = false;
    bool tutorialCompleted_ = false;
};

} // namespace slowfire

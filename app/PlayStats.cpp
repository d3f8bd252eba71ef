/*
 * Turns the engine clock and the gameplay events into the totals of one run. ObserveFrame is a
 * small state machine over the time scale: it remembers the previous scale and whether slow motion
 * is on, so it must see the frames in order. Finish adds what is known only at the end, and the
 * two printers then read the same fields. Printed before Finish, they show zero real time and an
 * unwritten save.
 */
#include "PlayStats.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cstdio>

namespace slowfire {
namespace {

// Slow motion lasts until time runs at full speed again; freezes inside it do not end it.
constexpr float kNormalScale = 0.999f;
// Accepts a scale that rounding left slightly above 0.05: up to about 0.0501 still counts as slow.
constexpr float kSlowMotionTolerance = 1.0e-4f;

// The values pass through C varargs, so each must match its conversion in the pattern. snprintf
// returns the full length even when it cut the text, so the clamp keeps the string inside the
// buffer: 1500 becomes 1023, and a negative error result gives an empty string.
std::string Format(const char* pattern, auto... values)
{
    char buffer[1024];
    const int length = std::snprintf(buffer, sizeof buffer, pattern, values...);
    return std::string(buffer, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1)));
}

} // namespace

// kCount only sizes the array; passing it here would index one past the end.
void PlayStats::Count(PlayCounter counter, int amount) { counters_[static_cast<size_t>(counter)] += amount; }

void PlayStats::ObserveFrame(const engine::Time& time)
{
    ++frames_;
    // Both clocks are already running totals, so they are copied, not added up.
    simulatedSeconds_ = time.unscaledTime;
    scaledSeconds_ = time.time;
    const float scale = time.timeScale;
    minTimeScale_ = std::min(minTimeScale_, scale);
    // Zero is left out because a full stop is a freeze, not the start of slow motion. Scales of 1,
    // 0.05, 0, 0, 0.05, 0.5, 1 give one cycle and one freeze: the second 0 follows another 0, and
    // 0.5 is too low to end the cycle.
    const bool slow = scale > 0.0f && scale <= kSlowMotionScale + kSlowMotionTolerance;
    if (slow && !inSlowMotion_) {
        inSlowMotion_ = true;
        ++slowMotionCycles_;
    }
    if (inSlowMotion_ && scale == 0.0f && lastTimeScale_ != 0.0f)
        ++shotFreezes_;
    if (scale >= kNormalScale)
        inSlowMotion_ = false;
    // Comes last, since the freeze test above needs the scale of the frame before.
    lastTimeScale_ = scale;
}

void PlayStats::Finish(double realSeconds, int errorsLogged, bool saveWritten)
{
    realSeconds_ = realSeconds;
    errorsLogged_ = errorsLogged;
    saveWritten_ = saveWritten;
}

std::string PlayStats::HumanSummary() const
{
    // With no real time measured the speed prints as 0 instead of dividing by zero; 600 s
    // simulated in 12 s prints as 50x.
    const double speed = realSeconds_ > 0.0 ? simulatedSeconds_ / realSeconds_ : 0.0;
    return Format("Autoplay (seed %llu): %.1f s simulated in %d frames, %.2f s real (%.0fx real time)\n"
                  "  shots fired %d, hits %d (head %d), targets destroyed %d, weapon swaps %d\n"
                  "  slow-motion cycles %d, shot freezes %d, lowest time scale %.2f\n"
                  "  levels completed %d, deaths %d, save %s\n"
                  "  enemies killed %d (bosses %d), revives %d, restarts %d, perks %d, weapons unlocked %d\n"
                  "  pickups %d, netcoin %d, saves %d, tutorial %s\n"
                  "  errors logged %d\n",
                  static_cast<unsigned long long>(seed_), simulatedSeconds_, frames_, realSeconds_, speed,
                  count(PlayCounter::ShotsFired), count(PlayCounter::Hits), count(PlayCounter::HeadHits),
                  count(PlayCounter::TargetsDestroyed), count(PlayCounter::WeaponSwaps), slowMotionCycles_,
                  shotFreezes_, minTimeScale_, count(PlayCounter::LevelsCompleted), count(PlayCounter::Deaths),
                  saveWritten_ ? "written" : "not written", count(PlayCounter::EnemiesKilled),
                  count(PlayCounter::BossesKilled), count(PlayCounter::Revives), count(PlayCounter::Restarts),
                  count(PlayCounter::PerksTaken), count(PlayCounter::WeaponsUnlocked), count(PlayCounter::Pickups),
                  count(PlayCounter::Netcoin), count(PlayCounter::SavesWritten),
                  tutorialCompleted_ ? "completed" : "not played", errorsLogged_);
}

std::string PlayStats::JsonLine() const
{
    // Values match keys by position alone, so a new key needs its value at the same place in the
    // list. "deaths" and "playerDeaths" print the same counter.
    return Format("{\"seed\":%llu,\"simulatedSeconds\":%.3f,\"scaledSeconds\":%.3f,\"realSeconds\":%.3f,"
                  "\"frames\":%d,\"shotsFired\":%d,\"hits\":%d,\"headHits\":%d,\"targetsDestroyed\":%d,"
                  "\"slowMotionCycles\":%d,\"shotFreezes\":%d,\"minTimeScale\":%.4f,\"weaponSwaps\":%d,"
                  "\"levelsCompleted\":%d,\"deaths\":%d,\"saveWritten\":%s,\"errorsLogged\":%d,"
                  "\"enemiesKilled\":%d,\"bossesKilled\":%d,\"playerDeaths\":%d,\"revives\":%d,\"restarts\":%d,"
                  "\"perksTaken\":%d,\"weaponsUnlocked\":%d,\"pickups\":%d,\"netcoin\":%d,\"savesWritten\":%d,"
                  "\"tutorialCompleted\":%s}",
                  static_cast<unsigned long long>(seed_), simulatedSeconds_, scaledSeconds_, realSeconds_, frames_,
                  count(PlayCounter::ShotsFired), count(PlayCounter::Hits), count(PlayCounter::HeadHits),
                  count(PlayCounter::TargetsDestroyed), slowMotionCycles_, shotFreezes_, minTimeScale_,
                  count(PlayCounter::WeaponSwaps), count(PlayCounter::LevelsCompleted), count(PlayCounter::Deaths),
                  saveWritten_ ? "true" : "false", errorsLogged_, count(PlayCounter::EnemiesKilled),
                  count(PlayCounter::BossesKilled), count(PlayCounter::Deaths), count(PlayCounter::Revives),
                  count(PlayCounter::Restarts), count(PlayCounter::PerksTaken), count(PlayCounter::WeaponsUnlocked),
                  count(PlayCounter::Pickups), count(PlayCounter::Netcoin), count(PlayCounter::SavesWritten),
                  tutorialCompleted_ ? "true" : "false");
}

} // namespace slowfire

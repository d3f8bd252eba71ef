/*
 * Checks both ends of the play statistics: what they work out from the clock frame by frame, and
 * what they report as a JSON line and a summary. Play feeds a list of time scales to a fresh
 * record; the tests then add counts by hand and parse the report back.
 */
#include "PlayStats.h"

#include "platform/core/Time.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace {

using slowfire::PlayCounter;
using slowfire::PlayStats;

// Feeds one frame per time scale, 1/60 s of real time each.
PlayStats Play(const std::vector<float>& scales)
{
    PlayStats stats(9);
    engine::Time time;
    for (float scale : scales) {
        time.timeScale = scale;
        // Real time moves a whole frame whatever the scale, game time only its scaled share: at
        // 0.05 that is 1/1200 s.
        time.unscaledTime += 1.0 / 60.0;
        time.time += scale / 60.0;
        stats.ObserveFrame(time);
    }
    return stats;
}

TEST(PlayStatsTest, TheClockTellsSlowMotionCyclesAndShotFreezes)
{
    struct Case {
        const char* story;
        std::vector<float> scales;
        int cycles;
        int freezes;
        float lowest;
    };
    // A freeze is a fall to 0 out of slow motion, counted once per run of zeros: in the second row
    // "0, 0" is one and the later 0 the other, and neither ends the cycle. In the third row the
    // return to 1 does, so the next 0.05 opens a second cycle.
    const std::vector<Case> cases{
        {"normal play", {1, 1, 1}, 0, 0, 1.0f},
        {"one cycle, two shots", {1, 0.05f, 0, 0, 0.05f, 0, 0.05f, 1}, 1, 2, 0.0f},
        {"two cycles", {1, 0.05f, 1, 1, 0.05f, 0.05f, 1}, 2, 0, 0.05f},
        {"a pause is no shot freeze", {1, 0, 0, 1}, 0, 0, 0.0f},
        {"level-completed slow-down is no slow motion", {1, 0.25f, 0.25f, 1}, 0, 0, 0.25f},
    };
    for (const Case& c : cases) {
        const PlayStats stats = Play(c.scales);
        EXPECT_EQ(stats.slowMotionCycles(), c.cycles) << c.story;
        EXPECT_EQ(stats.shotFreezes(), c.freezes) << c.story;
        EXPECT_FLOAT_EQ(stats.minTimeScale(), c.lowest) << c.story;
        EXPECT_EQ(stats.frames(), static_cast<int>(c.scales.size())) << c.story;
    }
}

TEST(PlayStatsTest, TheJsonLineCarriesWhatGameplayCounted)
{
    // Four frames with one slow-motion cycle and one freeze. The report's simulated seconds are
    // 4/60, the full frames, not the scaled sum of 2.05/60.
    PlayStats stats = Play({1, 0.05f, 0, 1});
    stats.Count(PlayCounter::ShotsFired, 3);
    stats.Count(PlayCounter::Hits, 2);
    stats.Count(PlayCounter::HeadHits);
    stats.Count(PlayCounter::TargetsDestroyed);
    stats.Count(PlayCounter::WeaponSwaps, 4);
    stats.Count(PlayCounter::LevelsCompleted, 5);
    // One counter, two keys: it is read here as "deaths" and in the next test as "playerDeaths".
    stats.Count(PlayCounter::Deaths);
    stats.Finish(0.5, 2, true);
    const nlohmann::json j = nlohmann::json::parse(stats.JsonLine());
    EXPECT_EQ(j["shotsFired"], 3);
    EXPECT_EQ(j["hits"], 2);
    EXPECT_EQ(j["headHits"], 1);
    EXPECT_EQ(j["targetsDestroyed"], 1);
    EXPECT_EQ(j["weaponSwaps"], 4);
    EXPECT_EQ(j["levelsCompleted"], 5);
    EXPECT_EQ(j["deaths"], 1);
    EXPECT_EQ(j["saveWritten"], true);
    EXPECT_EQ(j["slowMotionCycles"], 1);
    EXPECT_EQ(j["shotFreezes"], 1);
    EXPECT_EQ(j["minTimeScale"], 0.0);
    EXPECT_EQ(j["errorsLogged"], 2);
    EXPECT_EQ(j["frames"], 4);
    EXPECT_NEAR(j["simulatedSeconds"].get<double>(), 4.0 / 60.0, 1e-3);
    EXPECT_DOUBLE_EQ(j["realSeconds"].get<double>(), 0.5);
}

// Each counter of a whole run lands under its own key; the tutorial is a flag.
TEST(PlayStatsTest, TheJsonLineCarriesTheRunsCounters)
{
    const std::vector<std::pair<PlayCounter, const char*>> keys{
        {PlayCounter::EnemiesKilled, "enemiesKilled"}, {PlayCounter::BossesKilled, "bossesKilled"},
        {PlayCounter::Deaths, "playerDeaths"},         {PlayCounter::Revives, "revives"},
        {PlayCounter::Restarts, "restarts"},           {PlayCounter::PerksTaken, "perksTaken"},
        {PlayCounter::WeaponsUnlocked, "weaponsUnlocked"}, {PlayCounter::Pickups, "pickups"},
        {PlayCounter::Netcoin, "netcoin"},             {PlayCounter::SavesWritten, "savesWritten"},
    };
    PlayStats stats = Play({1});
    // Each counter gets its row number plus one, so two swapped keys would show. The summary text
    // checked below leans on this order: enemies 1, bosses 2.
    for (size_t i = 0; i < keys.size(); ++i)
        stats.Count(keys[i].first, static_cast<int>(i) + 1);
    nlohmann::json j = nlohmann::json::parse(stats.JsonLine());
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(j[keys[i].second], static_cast<int>(i) + 1) << keys[i].second;
    EXPECT_EQ(j["tutorialCompleted"], false);
    stats.CompletedTutorial();
    j = nlohmann::json::parse(stats.JsonLine());
    EXPECT_EQ(j["tutorialCompleted"], true);
    EXPECT_NE(stats.HumanSummary().find("enemies killed 1 (bosses 2)"), std::string::npos) << stats.HumanSummary();
}

} // namespace

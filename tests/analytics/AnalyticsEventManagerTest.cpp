/*
 * Checks analytics events by reading back what the service wrote. The fixture's world logs into a
 * temporary folder, a test calls the reporter or raises a signal, and Logged parses the file into
 * one string per event. Whole strings are compared, so key order and number format matter as much
 * as the values. One frame has already passed when a test body begins.
 */
#include "analytics/AnalyticsEventManager.h"
#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"
#include "support/TempFolder.h"
#include "world/TargetSequence.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using slowfire::AnalyticsEventManager;

constexpr float kFrame = 0.25f; // exact in binary, so times print as they read

// The reporter in a world whose analytics service logs into a temporary data folder.
class AnalyticsEventManagerTest : public testing::Test {
protected:
    AnalyticsEventManagerTest()
    {
        // The service and its sink are in place before the reporter is created, so no event can
        // come before there is a log to take it.
        world.AddSystem<engine::Analytics>().AddSink(std::make_unique<engine::AnalyticsLog>(folder));
        reporter = world.CreateGameObject("Analytics")->AddComponent<AnalyticsEventManager>();
        world.Step(kFrame);
    }
    // Each logged event without its time: {"name": ..., "parameters": {...}}.
    std::vector<std::string> Logged() const
    {
        // The file is read from its start on each call, so the result holds all events since the
        // fixture was made. If the file cannot be opened the list is empty and the caller's
        // comparison fails.
        std::vector<std::string> events;
        std::ifstream in(temp.PathOf("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            engine::JsonValue event;
            std::string error;
            // A fatal assertion cannot be used in a function that returns a value, so a bad line
            // is marked as a failure and reading goes on.
            EXPECT_TRUE(engine::ParseJson(line, event, error)) << error;
            event.Remove("time");
            // The -1 gives the compact single-line form in which the expected strings are written.
            events.push_back(engine::WriteJson(event, -1));
        }
        return events;
    }

    // Order matters: the folder is built from temp's path, and as members are destroyed in
    // reverse, the world and its log go before the temporary folder does.
    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    engine::World world;
    AnalyticsEventManager* reporter = nullptr;
};

struct Report {
    std::function<void(AnalyticsEventManager&)> call;
    const char* logged;
};

class AnalyticsReportTest : public AnalyticsEventManagerTest, public testing::WithParamInterface<Report> {};

TEST_P(AnalyticsReportTest, EachReportIsOneEventWithItsNameAndKeysInOrder)
{
    // The log is compared with a list of one, so a report that wrote two events would fail as
    // well.
    GetParam().call(*reporter);
    EXPECT_EQ(Logged(), std::vector<std::string>{GetParam().logged});
}

// The cases also fix the number format: a float of 40 is logged as 40.0 and an integer 4 as 4. A
// death count of 0 is still reported.
INSTANTIATE_TEST_SUITE_P(
    Reports, AnalyticsReportTest,
    testing::Values(
        Report{[](AnalyticsEventManager& a) { a.ReportLevelCount(4); }, R"({"name":"Level_Count","parameters":{"Level_Count":4}})"},
        Report{[](AnalyticsEventManager& a) { a.ReportDeathCount(0); }, R"({"name":"Number_of_death","parameters":{"Death_count":0}})"},
        Report{[](AnalyticsEventManager& a) { a.ReportLevelWhereDeath(11); },
               R"({"name":"Level where a player died","parameters":{"Level_Index":11}})"},
        Report{[](AnalyticsEventManager& a) { a.ReportPlayerStats(62.5f, 40.0f); },
               R"({"name":"Player_stats","parameters":{"health_left_percent":62.5,"totalAmmo_left_percent":40.0}})"},
        Report{[](AnalyticsEventManager& a) { a.ReportPlayerProgression(3); }, R"({"name":"weapon_level","parameters":{"weapon_level":3}})"},
        Report{[](AnalyticsEventManager& a) { a.ReportPlayerUsingReturnHQ(1); },
               R"({"name":"Return_HQ","parameters":{"Return_to_HQ_used":1}})"},
        Report{[](AnalyticsEventManager& a) { a.ReportSecretFound(); }, R"({"name":"Secret_found","parameters":{"Secret_found":1}})"}));

TEST_F(AnalyticsEventManagerTest, TheTimeElapsedIsTheLevelsScaledTimeSinceItLoaded)
{
    world.Step(kFrame); // half a second in all
    // No step lies between the two reports, so both carry 0.25 from the fixture plus 0.25 from
    // this test.
    reporter->ReportLevelCompleted(8);
    reporter->ReportTutorialCompleted();
    EXPECT_EQ(Logged(), (std::vector<std::string>{
                            R"({"name":"Level_Completed","parameters":{"Level_Index":8,"time_elapsed":0.5}})",
                            R"({"name":"Tutorial_Completed","parameters":{"time_elapsed":0.5}})"}));
}

// A reporter hears each secret while it lives; one that has gone hears nothing, so a game
// scene loaded again does not report a secret twice.
TEST_F(AnalyticsEventManagerTest, ASecretIsReportedOnceByTheReporterThatLives)
{
    // The second reporter gets a frame to start listening, and another step follows its
    // destruction. Were it still subscribed, the log would hold the same line twice.
    auto* second = world.CreateGameObject("Another")->AddComponent<AnalyticsEventManager>();
    world.Step(kFrame);
    world.Destroy(&second->gameObject());
    world.Step(kFrame);
    slowfire::TargetSequence::OnSecretFound.Raise();
    EXPECT_EQ(Logged(), std::vector<std::string>{R"({"name":"Secret_found","parameters":{"Secret_found":1}})"});
}

} // namespace

#include "RunFixture.h"

#include "levels/TutorialManager.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"
#include "world/TargetSequence.h"

#include <fstream>
#include <string>
#include <vector>

using namespace flow_tests;
using slowfire::SaveTemplate;

namespace {

// The analytics log of the data folder: each line's event name and parameter keys, in order.
std::vector<std::string> Events(const std::string& file)
{
    std::vector<std::string> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        engine::JsonValue event;
        std::string error;
        if (!engine::ParseJson(line, event, error))
            return {"unreadable: " + error};
        std::string entry = event.Find("name")->AsString() + " {";
        for (const auto& [key, value] : event.Find("parameters")->members())
            entry += key + (value.IsInteger() ? ":int " : ":float ");
        events.push_back(entry + "}");
        EXPECT_EQ(event.Find("time")->AsString().size(), 19u) << line;
    }
    return events;
}

// Every report of the game, as a run makes them, with its name and keys as the collecting side
// reads them: the tutorial, levels, a player's state between levels, a death, a restart, the
// way back to the headquarters, a secret, and the death count when the game goes to the
// background and when it quits.
TEST_F(RunTest, TheAnalyticsLogHoldsEveryReportWithItsNameAndKeysInOrder)
{
    StartTheGame();
    auto* tutorial = world.FindObjectOfType<slowfire::TutorialManager>();
    while (tutorial->progress + 1 < static_cast<int>(tutorial->tutorialParts.size())) {
        tutorial->ClosePanel();
        tutorial->Progress();
    }
    tutorial->ClosePanel();
    WalkIntoTheExit();
    ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == kHeadquarters; }));
    StartARun();
    CompleteTheLevel();
    TakeTheFreeLevel();
    CompleteTheLevel();
    Game()->ExitToHQ();
    ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == kHeadquarters; }));
    slowfire::TargetSequence::OnSecretFound.Raise();
    StartARun();
    KillThePlayer();
    Seconds(2.1f);
    Game()->RestartGame();
    world.SetApplicationPaused(true);
    world.Quit();
    const std::vector<std::string> expected{
        "weapon_level {weapon_level:int }",
        "Tutorial_Completed {time_elapsed:float }",
        "Level_Completed {Level_Index:int time_elapsed:float }",
        "Player_stats {health_left_percent:float totalAmmo_left_percent:float }",
        "Level_Completed {Level_Index:int time_elapsed:float }",
        "Return_HQ {Return_to_HQ_used:int }",
        "Secret_found {Secret_found:int }",
        "Level where a player died {Level_Index:int }", // on the third level's perk screen
        "Level_Count {Level_Count:int }",
        "Number_of_death {Death_count:int }",
        "Number_of_death {Death_count:int }",
    };
    EXPECT_EQ(Events(temp.PathOf("analytics.jsonl")), expected);
}

} // namespace

/*
 * Checks how a finished run is compared with the stored record at game over. The fixture wires a
 * GameManager, three texts and the UpdateHighscore component to a save record kept in a temporary
 * folder. Each test sets the run's count, calls CallGameOver and looks at the result without
 * stepping the world again, so the update has to happen inside that call.
 */
#include "flow/GameManager.h"
#include "flow/UpdateHighscore.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slowfire::GameManager;

constexpr float kFrame = 1.0f / 60.0f;

// The game-over screen's score against the save record's best run, on a real folder.
class UpdateHighscoreTest : public testing::Test {
protected:
    UpdateHighscoreTest()
    {
        save.UseDataFolder(folder);
        save.Load(false);
        // The references are set before EndBuild and the step that follows, so start-up code finds
        // them in place.
        world.BeginBuild();
        game = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
        score = world.CreateGameObject("Score")->AddComponent<engine::Text>();
        best = world.CreateGameObject("Best")->AddComponent<engine::Text>();
        title = world.CreateGameObject("Title")->AddComponent<engine::Text>();
        auto* highscore = world.CreateGameObject("GameOver")->AddComponent<slowfire::UpdateHighscore>();
        highscore->playerSave = &save;
        highscore->scoreTextContainer = score;
        highscore->highscoreTextContainer = best;
        highscore->highscoreTitleContainer = title;
        highscore->newHighScoreColor = engine::Color{1.0f, 0.8f, 0.2f, 1.0f};
        world.EndBuild();
        world.Step(kFrame);
    }

    // The order of these members matters. The folder is built from the temporary path, and members
    // are destroyed in reverse, so the world and its components go before the save they point to
    // and the temporary folder goes last.
    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    slowfire::SaveTemplate save;
    engine::World world;
    GameManager* game = nullptr;
    engine::Text* score = nullptr;
    engine::Text* best = nullptr;
    engine::Text* title = nullptr;
};

struct ScoreCase {
    const char* name;
    int run;
    int record;
    // The higher of run and record. A tie of 4 against 4 changes nothing and keeps the plain
    // title.
    int recordAfter;
    const char* titleText;
};

class ScoreTest : public UpdateHighscoreTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreTest, TheRunIsShownAgainstTheBestAndABetterRunBecomesTheBest)
{
    const ScoreCase& c = GetParam();
    save.highestLevelCompletedCount = c.record;
    game->levelCompletedCount = c.run;
    game->CallGameOver();
    EXPECT_EQ(score->text, std::to_string(c.run));
    EXPECT_EQ(best->text, std::to_string(c.recordAfter));
    EXPECT_EQ(title->text, c.titleText);
    EXPECT_EQ(save.highestLevelCompletedCount, c.recordAfter);
}

INSTANTIATE_TEST_SUITE_P(Highscore, ScoreTest,
                         testing::Values(ScoreCase{"Better", 7, 4, 7, "New highscore !"},
                                         ScoreCase{"EqualIsNoRecord", 4, 4, 4, "Highscore :"},
                                         ScoreCase{"Worse", 2, 4, 4, "Highscore :"}),
                         [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

// A game-over listener that clears the run's counters, subscribed before the score display
// (as the level selector's reset is), does not take the score away.
TEST_F(UpdateHighscoreTest, TheScoreIsReadBeforeAnythingAtGameOverClearsTheCounters)
{
    // The signal is static and the handler captures this fixture, so it is removed at the end;
    // left in place, a later game over would call into a destroyed object.
    GameManager::onGameOver.Add(this, [this] { game->levelCompletedCount = 0; });
    game->levelCompletedCount = 5;
    game->CallGameOver();
    EXPECT_EQ(score->text, "5");
    EXPECT_EQ(save.highestLevelCompletedCount, 5);
    GameManager::onGameOver.RemoveAll(this);
}

TEST_F(UpdateHighscoreTest, ANewBestIsWrittenToTheSaveFile)
{
    game->levelCompletedCount = 3;
    game->CallGameOver();
    save.Flush();
    // A second record reads the file, so the 3 can only have come from disk. Flush comes first
    // because the write may still be pending.
    slowfire::SaveTemplate reread;
    reread.UseDataFolder(folder);
    ASSERT_TRUE(reread.Load(false));
    EXPECT_EQ(reread.highestLevelCompletedCount, 3);
}

} // namespace

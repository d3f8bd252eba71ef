#include "AutoplayBot.h"
#include "Game.h"
#include "HeadquartersStart.h"
#include "SavedGame.h"
#include "flow/GameManager.h"
#include "persistence/SaveTemplate.h"
#include "platform/storage/DataFolder.h"

#include <gtest/gtest.h>

namespace {

using slowfire::Game;

constexpr int kTutorialFrames = 60 * 60; // a simulated minute is plenty
constexpr uint64_t kSeed = 5;

// A first start: the scripted player takes the tutorial panel by panel, and the game quits
// the moment the last panel has closed, still in the tutorial level. The save says the
// tutorial is done, so the next start of the game goes to the headquarters.
TEST(TutorialRestartTest, ATutorialDoneAndSavedSendsTheNextStartToTheHeadquarters)
{
    const std::string dataDir = app_testing::FreshDataDir();
    {
        Game game(kSeed, dataDir, slowfire::SoundOutput::Silent);
        ASSERT_TRUE(game.Load());
        game.SetScreenSize(1280, 720);
        slowfire::AutoplayBot bot{game.world(), kSeed};
        bool done = false;
        for (int frame = 0; frame < kTutorialFrames && !done; ++frame) {
            bot.Drive();
            game.Step(Game::kFrameSeconds);
            const slowfire::GameManager* manager = slowfire::GameManager::Instance();
            done = manager && manager->tutorialDone;
        }
        ASSERT_TRUE(done) << "the tutorial came to its end";
        EXPECT_FALSE(app_testing::AtTheHeadquarters(game));
        game.Quit();
    }
    engine::DataFolder folder(dataDir);
    slowfire::SaveTemplate save;
    app_testing::ReadSave(folder, save);
    EXPECT_EQ(save.tutorialCompleted, 1);

    Game again(kSeed, dataDir, slowfire::SoundOutput::Silent);
    ASSERT_TRUE(again.Load());
    EXPECT_TRUE(app_testing::PlayToTheHeadquarters(again));
}

} // namespace

#include "AutoplayBot.h"

#include "FiringRange.h"
#include "Game.h"
#include "HeadquartersStart.h"
#include "SavedGame.h"
#include "player/CustomWalkerController.h"
#include "player/PlayerRig.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using slowfire::FiringRange;
using slowfire::Game;

// The real game world with the scripted player at the controls, for a player who finished
// the tutorial: from the title it goes to the headquarters, the firing range.
class AutoplayBotTest : public ::testing::Test {
protected:
    AutoplayBotTest()
    {
        app_testing::WriteSaveWithTutorialDone(dataDir);
        loaded = game.Load();
        game.SetScreenSize(1280, 720);
    }

    // Plays until the range is the level in play; false when it never came.
    bool ReachTheRange()
    {
        for (int frame = 0; frame < 600; ++frame) {
            if (app_testing::AtTheHeadquarters(game))
                return true;
            Play(Game::kFrameSeconds);
        }
        return false;
    }

    // Steps 'seconds' of real time, noting what the bot did.
    void Play(float seconds)
    {
        const int frames = static_cast<int>(std::lround(seconds / Game::kFrameSeconds));
        for (int i = 0; i < frames; ++i) {
            bot.Drive();
            game.Step(Game::kFrameSeconds);
            const engine::Input& input = *game.world().GetSystem<engine::Input>();
            fireFrames += input.GetButton("Fire") ? 1 : 0;
            weaponButtonFrames += input.GetButton("Change Weapon") ? 1 : 0;
            weaponTaps += input.GetButtonDown("Change Weapon") ? 1 : 0;
        }
    }
    engine::Vector3 Feet() { return game.world().FindObjectOfType<slowfire::PlayerRig>()->walker->transform().position(); }

    engine::LogCapture log;
    std::string dataDir = app_testing::FreshDataDir();
    Game game{3, dataDir, slowfire::SoundOutput::Silent};
    bool loaded = false;
    slowfire::AutoplayBot bot{game.world(), 3};
    int fireFrames = 0;
    int weaponButtonFrames = 0;
    int weaponTaps = 0;
};

TEST_F(AutoplayBotTest, WalksRoundTheCoverToTheFiringLineAndShoots)
{
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTheRange());
    EXPECT_LT(Feet().z, 0.0f);
    Play(12.0f);
    EXPECT_GT(Feet().z, 8.0f) << "past the low cover, on the firing line";
    EXPECT_GT(fireFrames, 30) << "held the fire button";
}

TEST_F(AutoplayBotTest, HoldsTheWeaponButtonIntoSlowMotionAndTapsItToSwitchGuns)
{
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTheRange());
    Play(60.0f);
    // A hold is far longer than the taps: the overdrive needs the button down past its hold time.
    EXPECT_GT(weaponButtonFrames, weaponTaps * 30);
    EXPECT_GE(weaponTaps, 3) << "holds for slow motion and taps to switch";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AutoplayBotTest, FetchesTheGunFromTheWeaponStand)
{
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTheRange());
    float closest = 1.0e9f;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        Play(Game::kFrameSeconds);
        closest = std::min(closest, engine::Vector3::Distance(Feet(), FiringRange::PickupPosition()));
    }
    EXPECT_LT(closest, 1.0f);
    const slowfire::WeaponManager* hands = slowfire::WeaponManager::Instance();
    ASSERT_NE(hands, nullptr);
    EXPECT_TRUE(hands->InAkimboMode()) << "took the stand's gun as a second gun";
    EXPECT_NE(hands->HeldGun(true), nullptr);
}

} // namespace

/*
 * Checks that a finished run pays coins for its completed levels, shows the amount and adds it to
 * the saved balance. Each level counter is multiplied by the amount for its difficulty and the sum
 * goes through the currency manager into the save record. Two signals end a run: the score signal
 * comes first, while the counters still hold their values, and the game-over signal then clears
 * them. A payment worked out on the second could find only zeros.
 */
#include "core/IntVariable.h"
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Text.h"
#include "progression/CurrencyManager.h"
#include "progression/RewardManager.h"
#include "signals/GameManagerSignals.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using slowfire::CurrencyManager;
using slowfire::GameManagerSignals;
using slowfire::IntVariable;

constexpr float kFrame = 1.0f / 60.0f;

// Clears the level counters at game over, as the level selector does, subscribed first.
struct CounterReset {
    IntVariable* counters[4];
    void Reset()
    {
        for (IntVariable* counter : counters)
            counter->RuntimeValue = 0;
    }
};

// The reward of a run (easy 10, medium 20, hard 30, boss 50 a level) paid into the save
// record's Netcoin on a real folder; the coin text sits on the game-over screen, hidden.
class RewardManagerTest : public testing::Test {
protected:
    RewardManagerTest()
    {
        save.UseDataFolder(folder);
        save.Load(false);
        const int rewards[4] = {10, 20, 30, 50};
        for (int i = 0; i < 4; ++i)
            amounts[i].InitialValue = rewards[i];
        // Added before the world is built, ahead of any listener its components add, which is the
        // hard case for a reward that would read the counters at game over.
        GameManagerSignals::onGameOver.Add(&reset, &CounterReset::Reset);
        world.BeginBuild();
        auto* currencies = world.CreateGameObject("Currencies")->AddComponent<CurrencyManager>();
        currencies->playerSave = &save;
        screen = world.CreateGameObject("GameOverScreen");
        coins = world.CreateGameObject("Coins")->AddComponent<engine::Text>();
        coins->transform().SetParent(&screen->transform());
        // The text's parent is hidden before the reward is paid, so the amount must reach the text
        // without its screen being active.
        screen->SetActive(false);
        auto* reward = world.CreateGameObject("Reward")->AddComponent<slowfire::RewardManager>();
        reward->coinText = coins;
        reward->easyLevelAmmount = &amounts[0];
        reward->mediumLevelAmmount = &amounts[1];
        reward->hardLevelAmmount = &amounts[2];
        reward->bossLevelAmmount = &amounts[3];
        reward->easyLevelCounter = &counters[0];
        reward->mediumLevelCounter = &counters[1];
        reward->hardLevelCounter = &counters[2];
        reward->bossLevelCounter = &counters[3];
        world.EndBuild();
        world.Step(kFrame);
    }
    // The signal is static and outlives the fixture; without this it would keep a pointer to the
    // destroyed reset object.
    ~RewardManagerTest() override { GameManagerSignals::onGameOver.RemoveAll(&reset); }

    // The run ends as the game controller ends it.
    static void GameOver()
    {
        // The order is what the tests rely on: pay first, clear after.
        GameManagerSignals::onGameOverScore.Raise();
        GameManagerSignals::onGameOver.Raise();
    }

    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    slowfire::SaveTemplate save;
    IntVariable amounts[4];
    IntVariable counters[4];
    // Holds pointers to the counters above, so it is declared after them.
    CounterReset reset{{&counters[0], &counters[1], &counters[2], &counters[3]}};
    engine::World world;
    engine::GameObject* screen = nullptr;
    engine::Text* coins = nullptr;
};

TEST_F(RewardManagerTest, ThreeEasyAndTwoHardLevelsPayNinetyEvenWithTheScreenShownLate)
{
    // 3 x 10 + 2 x 30 = 90, and the 5 already saved make 95. A starting balance above zero shows
    // that the reward is added and does not replace it.
    save.netcoinSaved = 5;
    counters[0].RuntimeValue = 3;
    counters[2].RuntimeValue = 2;
    GameOver();
    EXPECT_EQ(counters[0].RuntimeValue, 0) << "the counters were cleared after the reward";
    // The screen opens only after the counters are zero, so a text worked out at this point would
    // read 0 and not 90.
    screen->SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(coins->text, "90");
    EXPECT_EQ(save.netcoinSaved, 95);
    EXPECT_EQ(CurrencyManager::GetQuantity(slowfire::RewardManager::IGC_NETCOIN), 95);
    save.Flush();
    EXPECT_GE(save.FilesWritten(), 1);
}

TEST_F(RewardManagerTest, ARunWithoutLevelsPaysNothing)
{
    GameOver();
    // The text is still written for an empty run, as "0".
    EXPECT_EQ(coins->text, "0");
    EXPECT_EQ(save.netcoinSaved, 0);
}

TEST_F(RewardManagerTest, ABalanceNeverFallsBelowZeroAndAnUnknownCurrencyChangesNothing)
{
    // 40 - 100 would be -60 and is held at 0. The unknown id must then leave both balances as they
    // are, neither paying in nor falling back to another currency.
    save.netcoinSaved = 40;
    CurrencyManager::AddQuantity("igc_netcoin", -100);
    CurrencyManager::AddQuantity("igc_gold", 100);
    EXPECT_EQ(save.netcoinSaved, 0);
    EXPECT_EQ(save.netcashSaved, 0);
}

} // namespace

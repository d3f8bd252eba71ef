/*
 * Runs the headquarters from the real content, with a save written before the game starts so that
 * the tutorial is already done. One group reads the weapon gallery after its stands have had time
 * to open, comparing each with the unlock level in the save. The other follows the completed-level
 * count out of the headquarters, through a level and back, and checks that its signal listeners
 * leave with it.
 */
#include "RunFixture.h"

#include "aiming/SphereTargetDetection.h"
#include "core/IntVariable.h"
#include "levels/DisplayCompletedLevelCount.h"
#include "levels/Museum.h"
#include "platform/ui/Text.h"
#include "progression/LootDisplay.h"
#include "signals/GameManagerSignals.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"

#include <string>

using namespace flow_tests;
using slowfire::GameManagerSignals;

namespace {

// One save and what it should open: 'opened' counts stands from the first, so 4 means stands 0 to
// 3.
struct GalleryCase {
    const char* story;
    int weaponUnlockLevel;
    int opened;
};

class HeadquartersGalleryTest : public RunTest, public testing::WithParamInterface<GalleryCase> {};

// The player arrives inside the gallery's volume: its stands open by themselves.
TEST_P(HeadquartersGalleryTest, TheStandsOfTheUnlockedGunsOpenAndTheLockedOnesCountTheLevelsToGo)
{
    const GalleryCase& row = GetParam();
    // The save has to be written before StartTheGame, since the level that comes up first depends
    // on it.
    WriteSave([&](slowfire::SaveTemplate& s) {
        s.tutorialCompleted = 1;
        s.weaponUnlockLevel = row.weaponUnlockLevel;
        s.weaponUnlockProgression = 1;
    });
    StartTheGame();
    ASSERT_EQ(LevelInPlay(), kHeadquarters);
    const slowfire::Museum* museum = world.FindObjectOfType<slowfire::Museum>();
    ASSERT_NE(museum, nullptr);
    ASSERT_EQ(museum->displays.size(), 6u) << "a stand a gun of the unlock order";
    // One delay for each of the six stands, and a second to spare.
    Seconds(museum->delay * 6 + 1.0f);
    const int rate = content.Find<slowfire::IntVariable>("LevelCountNeeded")->RuntimeValue;
    const int done = content.Find<slowfire::IntVariable>("LevelCompleted")->RuntimeValue;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(std::string(row.story) + ", stand " + std::to_string(i));
        const slowfire::LootDisplay* stand = museum->displays[static_cast<size_t>(i)].Get();
        EXPECT_EQ(stand->weaponToDisplay->activeSelf(), i < row.opened);
        // A locked stand waits 'rate' levels for each step past the unlock level, less those
        // already done. With unlock level 3, stand 4 shows rate - done and stand 5 shows 2 * rate
        // - done; stand 3 is open and shows 0.
        const int toGo = i < row.opened ? 0 : (i - row.weaponUnlockLevel) * rate - done;
        EXPECT_EQ(stand->item->levelCountToUnlock, toGo);
    }
    EXPECT_FALSE(world.FindObjectOfType<slowfire::SphereTargetDetection>()->disengage)
        << "the tutorial's hold on the auto-aim went with it";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, HeadquartersGalleryTest,
                         testing::Values(GalleryCase{"the start's guns", 3, 4},
                                         GalleryCase{"every gun unlocked", 6, 6}));

class HeadquartersCountTest : public RunTest {
protected:
    void SetUp() override
    {
        WriteSave([](slowfire::SaveTemplate& s) { s.tutorialCompleted = 1; });
        StartTheGame();
        ASSERT_EQ(LevelInPlay(), kHeadquarters);
    }
    // Null once the headquarters is unloaded, so a test checks it before calling Shown, which
    // dereferences it.
    slowfire::DisplayCompletedLevelCount* Display() const
    {
        return world.FindObjectOfType<slowfire::DisplayCompletedLevelCount>();
    }
    std::string Shown() const { return Display()->textField->text; }
};

// The count listens to the persistent controller only while the headquarters stands: a level
// completed after it went reaches nothing of it.
TEST_F(HeadquartersCountTest, TheCountFollowsTheRunAndStopsListeningWhenTheHeadquartersGoes)
{
    ASSERT_NE(Display(), nullptr);
    EXPECT_EQ(Shown(), "0");
    // Counted while the display is still alive; the checks below look for one fewer, so other
    // listeners on the same signals don't matter.
    const int unloadedListeners = GameManagerSignals::onLevelUnLoaded.Count();
    const int restartListeners = GameManagerSignals::onRestartGame.Count();
    const int loadedListeners = GameManagerSignals::onGameLoaded.Count();
    StartARun();
    EXPECT_EQ(Display(), nullptr);
    EXPECT_EQ(GameManagerSignals::onLevelUnLoaded.Count(), unloadedListeners - 1);
    EXPECT_EQ(GameManagerSignals::onRestartGame.Count(), restartListeners - 1);
    EXPECT_EQ(GameManagerSignals::onGameLoaded.Count(), loadedListeners - 1);
    CompleteTheLevel();
    EXPECT_EQ(Game()->levelCompletedCount, 1);
    Game()->ExitToHQ();
    // Waits for the display as well as the level, because Shown needs it.
    ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == kHeadquarters && Display() != nullptr; }));
    Frames(2);
    EXPECT_EQ(Shown(), "1") << "the run's count as the headquarters opens";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(HeadquartersCountTest, NoRunYetShowsZero)
{
    // A negative count must read as zero, not "-1".
    Game()->levelCompletedCount = -1;
    Display()->UpdateDisplay();
    EXPECT_EQ(Shown(), "0");
    Game()->levelCompletedCount = 12;
    // Raised in place of calling UpdateDisplay, to show that the signal alone refreshes the text.
    GameManagerSignals::onGameLoaded.Raise();
    EXPECT_EQ(Shown(), "12");
}

} // namespace

/*
 * Checks the screen that offers perks on its buttons and the pause list that names the owned ones.
 * An offer draws from the take list, which is refilled from the perk descriptions without the
 * owned perks when it runs out; a click then unlocks the perk shown, and the unlock is announced
 * for saving. Draws are random, so the tests either repeat them or read the button titles to learn
 * what was offered. Both screens also react to static game signals, which reach every subscriber
 * still alive.
 */
#include "persistence/SaveTemplate.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/PerkDescription.h"
#include "progression/UIPerkPauseList.h"
#include "progression/UIPerkScreen.h"
#include "records/PlayerPerks.h"
#include "signals/GameManagerSignals.h"
#include "support/Recorder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using slowfire::PerkDescription;
using slowfire::PlayerPerks;
using slowfire::UIPerkScreen;
using PerkType = PlayerPerks::PerkType;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDraws = 60; // offers per case: enough for every perk of a small list to come

// The perk screen with its buttons (title and description texts under each), a pool of
// four perks and the save record on a real folder.
class PerkScreenTest : public testing::Test {
protected:
    PerkScreenTest()
    {
        // The folder is set before the load so that the record works on the temporary folder from
        // its first access.
        save.UseDataFolder(folder);
        save.Load(false);
        const std::array<PerkType, 4> types{PerkType::HealthBox, PerkType::FastAR, PerkType::AmmoReserve,
                                            PerkType::MaxHealthBonus};
        for (size_t i = 0; i < types.size(); ++i) {
            pool[i].perkID = static_cast<int>(types[i]);
            pool[i].title = "Title " + std::to_string(i);
            pool[i].description = "Text " + std::to_string(i);
        }
        world.BeginBuild();
        screen = world.CreateGameObject("PerkScreen")->AddComponent<UIPerkScreen>();
        screen->save = &save;
        screen->playerPerks = &perks;
        for (int b = 0; b < 3; ++b)
            AddButton(b);
        // The screen keeps pointers to the perks; they stay valid because the array never moves
        // its elements.
        for (PerkDescription& perk : pool)
            screen->perkDescriptions.push_back(&perk);
        world.EndBuild();
        world.Step(kFrame);
    }

    void AddButton(int b)
    {
        engine::GameObject* object = world.CreateGameObject("Perk" + std::to_string(b));
        buttons.push_back(object->AddComponent<engine::Button>());
        // The order matters: TitleOf takes the first text found under the button as the title.
        for (const char* part : {"Title", "Description"}) {
            engine::GameObject* text = world.CreateGameObject(part);
            text->transform().SetParent(&object->transform());
            text->AddComponent<engine::Text>();
        }
        screen->perkButtons.push_back(buttons.back());
    }

    // Only the first 'count' buttons stay on the screen.
    void KeepButtons(size_t count) { screen->perkButtons.resize(count); }

    static std::string TitleOf(const engine::Button& button)
    {
        // Hidden buttons are searched as well. A button without texts makes at(0) throw instead of
        // reading past the end.
        std::vector<engine::Text*> texts;
        button.gameObject().GetComponentsInChildren(texts, true);
        return texts.at(0)->text;
    }

    // The titles of the buttons shown.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> titles;
        for (engine::Button* button : buttons)
            if (button->gameObject().activeSelf())
                titles.push_back(TitleOf(*button));
        return titles;
    }

    // Unlocks directly on the record, without a click, so the screen's own take list is not
    // touched by the test here.
    void Own(int poolIndex) { perks.UnlockPerk(static_cast<PerkType>(pool[static_cast<size_t>(poolIndex)].perkID)); }

    // Members are destroyed in reverse order: the world and its screen go first, then the perks
    // and the save they point to, and the temporary folder last.
    testsupport::TempFolder temp;
    engine::DataFolder folder{temp.path()};
    slowfire::SaveTemplate save;
    PlayerPerks perks;
    std::array<PerkDescription, 4> pool;
    engine::World world;
    UIPerkScreen* screen = nullptr;
    std::vector<engine::Button*> buttons;
};

struct TakeCase {
    const char* name;
    std::vector<int> takeList; // pool indices left to offer
    std::vector<int> owned;
    // The draws must produce exactly this set, so both a perk that never comes and one that should
    // not come fail the case.
    std::set<std::string> offered; // every title a one-button offer can show
};

class TakeListTest : public PerkScreenTest, public testing::WithParamInterface<TakeCase> {};

TEST_P(TakeListTest, AnOfferDrawsFromTheWholeTakeListAndARefillLeavesOwnedPerksOut)
{
    const TakeCase& c = GetParam();
    KeepButtons(1);
    for (const int owned : c.owned)
        Own(owned);
    std::set<std::string> seen;
    for (int draw = 0; draw < kDraws; ++draw) {
        // The list is set up afresh for each draw, because an offer may use it up and the next
        // draw would then start from a different list.
        screen->takeList.clear();
        for (const int index : c.takeList)
            screen->takeList.push_back(&pool[static_cast<size_t>(index)]);
        screen->UpdatePerkSelection();
        seen.insert(TitleOf(*buttons[0]));
    }
    EXPECT_EQ(seen, c.offered);
}

// The first case catches a draw that can never reach one end of the list. In the last the list is
// empty and perks 0 and 3 are owned, so the refill may bring only 1 and 2.
INSTANTIATE_TEST_SUITE_P(Perks, TakeListTest,
                         testing::Values(TakeCase{"TwoLeftBothCome", {0, 1}, {}, {"Title 0", "Title 1"}},
                                         TakeCase{"OneLeft", {2}, {}, {"Title 2"}},
                                         TakeCase{"NoneLeftRefillsWithoutOwned", {}, {0, 3}, {"Title 1", "Title 2"}}),
                         [](const testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

TEST_F(PerkScreenTest, APoolNoLargerThanThePerksOwnedHidesEveryButton)
{
    // Three perks remain in the pool and all three are owned, so a refill finds nothing. The offer
    // is prompted by the level signal here, not by a direct call.
    screen->perkDescriptions.resize(3);
    for (int i = 0; i < 3; ++i)
        Own(i);
    screen->takeList.clear();
    slowfire::GameManagerSignals::onLevelUnLoaded.Raise();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(screen->OfferedCount(), 0);
}

TEST_F(PerkScreenTest, ARefillInMidOfferNeverShowsOnePerkTwice)
{
    for (int draw = 0; draw < kDraws; ++draw) {
        // One perk is left for three buttons, so the list runs out after the first button. The
        // refill draws on all four perks, as none is owned, and perk 1 must not come back while it
        // is already shown.
        screen->takeList = {&pool[1]};
        screen->UpdatePerkSelection();
        const std::vector<std::string> shown = Shown();
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u) << "draw " << draw;
    }
}

TEST_F(PerkScreenTest, SpareButtonsAreHidden)
{
    // Four perks less two owned leaves two for three buttons.
    Own(0);
    Own(1);
    screen->UpdatePerkSelection();
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(screen->OfferedCount(), 2);
}

TEST_F(PerkScreenTest, TakingAPerkOwnsTheOneOnTheButtonSavesItAndResumes)
{
    // The recorders must exist before the click, since they count only what is raised while they
    // listen.
    testing_support::EventRecorder<> resumed(UIPerkScreen::OnPerkUnlocked);
    testing_support::EventRecorder<> saved(PlayerPerks::onSavePerks);
    screen->UpdatePerkSelection();
    const std::string title = TitleOf(*buttons[1]);
    // Which perk landed on the second button is random, so it is looked up by its title; the
    // titles are unique within the pool.
    const auto perk = std::find_if(pool.begin(), pool.end(), [&](const PerkDescription& p) { return p.title == title; });
    // A failed search has to end the test here, as the iterator is dereferenced below.
    ASSERT_NE(perk, pool.end());
    buttons[1]->onClick.Invoke();
    EXPECT_EQ(perks.UnlockedPerkTypeList(), std::vector<PerkType>{static_cast<PerkType>(perk->perkID)});
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(resumed.count(), 1);
}

TEST_F(PerkScreenTest, TakingAPerkAlreadyOwnedAddsNothingButStillResumes)
{
    screen->UpdatePerkSelection();
    // This first click takes the perk. The recorders are created after it and so count the second
    // click alone.
    buttons[0]->onClick.Invoke();
    testing_support::EventRecorder<> resumed(UIPerkScreen::OnPerkUnlocked);
    testing_support::EventRecorder<> saved(PlayerPerks::onSavePerks);
    buttons[0]->onClick.Invoke();
    EXPECT_EQ(perks.UnlockedPerkTypeList().size(), 1u);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(resumed.count(), 1);
}

TEST_F(PerkScreenTest, GameOverMakesEveryPerkAvailableAgain)
{
    screen->takeList.clear();
    slowfire::GameManagerSignals::onGameOver.Raise();
    EXPECT_EQ(screen->takeList.size(), pool.size());
}

TEST_F(PerkScreenTest, ADestroyedScreenNoLongerListens)
{
    // The signal is static and may have other listeners, so the test compares with the earlier
    // count and not with zero.
    const int before = slowfire::GameManagerSignals::onLevelUnLoaded.Count();
    world.Destroy(&screen->gameObject());
    // The count is read after another frame, so the check also holds if the removal waits for the
    // frame to run.
    world.Step(kFrame);
    EXPECT_EQ(slowfire::GameManagerSignals::onLevelUnLoaded.Count(), before - 1);
    // A subscription left behind would be called on the destroyed screen here.
    slowfire::GameManagerSignals::onLevelUnLoaded.Raise();
}

// The pause screen's list of owned perks.
class PerkPauseListTest : public testing::Test {
protected:
    PerkPauseListTest()
    {
        world.BeginBuild();
        list = world.CreateGameObject("PerkList")->AddComponent<slowfire::UIPerkPauseList>();
        text = world.CreateGameObject("Text")->AddComponent<engine::Text>();
        list->perks = &perks;
        list->perkList = text;
        world.EndBuild();
        world.Step(kFrame);
    }

    PlayerPerks perks;
    engine::World world;
    slowfire::UIPerkPauseList* list = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(PerkPauseListTest, EachNewPerkAddsALineWithItsName)
{
    // No call to UpdatePerkList follows, so the text can only be right if the list reacts to the
    // unlock itself.
    perks.UnlockPerk(PerkType::HealthBox);
    perks.UnlockPerk(PerkType::MaxHealthBonus);
    EXPECT_EQ(text->text, "- HealthBox\n- MaxHealthBonus\n");
}

TEST_F(PerkPauseListTest, ANumberThatNamesNoPerkIsLeftOut)
{
    // Writing to the list directly bypasses UnlockPerk, so the text has to be updated by hand. 12
    // and -1 lie on either side of the named perks.
    perks.UnlockedPerkTypeList() = {PerkType::PiercingShot, static_cast<PerkType>(12), static_cast<PerkType>(-1)};
    list->UpdatePerkList();
    EXPECT_EQ(text->text, "- PiercingShot\n");
}

TEST_F(PerkPauseListTest, GameOverEmptiesTheListOnceThePerksAreCleared)
{
    perks.UnlockPerk(PerkType::AmmoReserve);
    // Clearing the vector notifies nobody; the line for AmmoReserve goes only when the signal
    // makes the list build its text again.
    perks.UnlockedPerkTypeList().clear();
    slowfire::GameManagerSignals::onGameOver.Raise();
    EXPECT_EQ(text->text, "");
}

} // namespace

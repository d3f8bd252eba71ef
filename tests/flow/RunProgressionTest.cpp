/*
 * Follows what a player gains during a run: perks, unlocked guns, guns hidden in data points,
 * ammunition and Netcoins. The tests move through levels with the fixture's helpers, press the
 * real buttons, and then compare the screens with the PlayerPerks record, the save and the objects
 * in the level. Three fixtures differ only in the save written before the start: a finished
 * tutorial, a run resumed with one perk, and a run owning every perk but one. Perk tests depend on
 * the count of levels chosen, because the perk screen opens on the second choice.
 */
#include "RunFixture.h"

#include "core/IntVariable.h"
#include "enemies/EnemyHealth.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/DataPoint.h"
#include "progression/NetcoinPickup.h"
#include "progression/PerkDescription.h"
#include "progression/UIPerkPauseList.h"
#include "progression/UIPerkScreen.h"
#include "progression/UnlockWeaponPopUp.h"
#include "records/PlayerPerks.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/AmmoManager.h"
#include "weapons/Item.h"
#include "weapons/WeaponManager.h"
#include "weapons/Weapon.h"

#include <set>
#include <string>
#include <vector>

using namespace flow_tests;
using slowfire::SaveTemplate;

namespace {

// A perk button's title.
std::string TextOf(const engine::Button& button)
{
    // A button without a text gives an empty title, so the caller's comparison decides the outcome
    // and no null pointer is read.
    const engine::Text* title = button.GetComponentInChildren<engine::Text>();
    return title ? title->text : "";
}

// What a player earns along a run of the game's own content: the perk screen, the unlock
// pop-up, the guns hidden in the levels' data points.
class RunProgressionTest : public RunTest {
protected:
    void SetUp() override
    {
        // Written before the start, which reads it; the tests then begin in the headquarters with
        // no run under way.
        WriteSave([](SaveTemplate& s) { s.tutorialCompleted = 1; });
        StartTheGame();
    }

    // The free level, without answering a perk screen.
    void EnterTheFreeLevel()
    {
        // The offer is read before the press, giving StepUntil a definite level to wait for. The
        // two frames afterwards let the level's opening screen settle, and a perk screen stays
        // open for the caller. A failed ASSERT leaves only this helper, not the test that called
        // it.
        const slowfire::LevelSelector* selector = Game()->levelSelector.Get();
        const int chosen = selector->OfferedLevel(1).buildIndex;
        selector->buttons[1]->onClick.Invoke();
        ASSERT_TRUE(StepUntil([&] { return LevelInPlay() == chosen; }));
        Frames(2);
    }
    // The level-completed screen's pop-up, or the pause screen's copy.
    const slowfire::UnlockWeaponPopUp* PopUp(bool pauseScreensCopy) const
    {
        // Both copies are of the same type, and updateOnLevelLoaded tells them apart: true on the
        // pause screen's, false on the level-completed screen's. With no match the result is null,
        // so callers check it before use.
        for (const slowfire::UnlockWeaponPopUp* popUp : world.FindObjectsOfType<slowfire::UnlockWeaponPopUp>())
            if (popUp->updateOnLevelLoaded == pauseScreensCopy)
                return popUp;
        return nullptr;
    }
    // The components of type T in the level in play.
    template <class T>
    std::vector<T*> InTheLevel()
    {
        // Scene index 1 holds the level in play, or the headquarters before a run. Filtering by it
        // leaves out components that live in other scenes, such as persistent objects.
        std::vector<T*> found;
        for (T* component : world.FindObjectsOfType<T>())
            if (component->gameObject().scene() == world.scenes().GetSceneAt(1))
                found.push_back(component);
        return found;
    }
    // The run may start in the training yard, which has no data points.
    template <class T>
    void OnToALevelWith()
    {
        // Moves on by one level at most, and stays put when the current level already has a T. The
        // new level is not searched here; the caller's own checks show whether it has what is
        // needed.
        if (!InTheLevel<T>().empty())
            return;
        CompleteTheLevel();
        TakeTheFreeLevel();
    }
};

TEST_F(RunProgressionTest, TwoLevelsChosenOpenThePerkScreenWithThreeDistinctPerksAndTheTakenOneIsListed)
{
    StartARun();
    CompleteTheLevel();
    TakeTheFreeLevel();
    CompleteTheLevel();
    // The second choice of the run, which is the one that opens a perk screen. TakeTheFreeLevel
    // serves for the first choice, but here the screen has to remain unanswered for the checks
    // that follow.
    EnterTheFreeLevel();
    ASSERT_EQ(CurrentScreen(), Game()->perkScreen.Get()) << "the third level of the run opens on the perk screen";

    const slowfire::UIPerkScreen* screen = world.FindObjectOfType<slowfire::UIPerkScreen>();
    ASSERT_NE(screen, nullptr);
    std::set<std::string> pool;
    for (const slowfire::PerkDescription* perk : screen->perkDescriptions)
        pool.insert(perk->title);
    // A set drops repeated titles, so its size reveals a duplicate: three buttons showing two
    // different titles would give 2 against 3.
    std::set<std::string> offered;
    for (const engine::Handle<engine::Button>& button : screen->perkButtons) {
        ASSERT_TRUE(button->gameObject().activeInHierarchy());
        EXPECT_TRUE(pool.count(TextOf(*button))) << TextOf(*button);
        offered.insert(TextOf(*button));
    }
    EXPECT_EQ(offered.size(), screen->perkButtons.size()) << "no perk is offered twice";

    // The title is copied before the press, because it is compared after the screen has closed.
    const std::string taken = TextOf(*screen->perkButtons[1]);
    screen->perkButtons[1]->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(CurrentScreen(), Game()->GUI.Get()) << "the level goes on";
    auto* perks = content.Find<slowfire::PlayerPerks>("PlayerPerks");
    ASSERT_EQ(perks->UnlockedPerkTypeList().size(), 1u);
    const slowfire::PlayerPerks::PerkType owned = perks->UnlockedPerkTypeList()[0];
    // The record holds perk types and the screen holds descriptions; perkID, equal to the enum's
    // number, links the two.
    for (const slowfire::PerkDescription* perk : screen->perkDescriptions)
        if (perk->perkID == static_cast<int>(owned))
            EXPECT_EQ(perk->title, taken) << "the perk owned is the one on the button";
    world.Find("PauseButton")->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(1);
    const auto* pauseList = world.FindObjectOfType<slowfire::UIPerkPauseList>();
    ASSERT_NE(pauseList, nullptr) << "the pause screen, open, lists the perks";
    // The list writes one line per perk, a dash, the name and a line break, so a single
    // PiercingShot would read "- PiercingShot\n". Comparing the whole text also rules out further
    // entries.
    EXPECT_EQ(pauseList->perkList->text,
              "- " + std::string(slowfire::PlayerPerks::PerkName(static_cast<int>(owned))) + "\n");
    EXPECT_EQ(Save()->savedPerks, (std::vector<int>{static_cast<int>(owned)})) << "kept for a resumed run";
}

// The first two completed levels unlock the fourth gun of the catalogue: the level-completed
// screen shows it, and the gun after it, in the pop-up; the pause screen shows the next one.
TEST_F(RunProgressionTest, TheSecondLevelCompletedUnlocksAGunAndThePopUpShowsItsIcon)
{
    StartARun();
    // Both pop-ups are found once and used across all the level changes below, so they must
    // outlive the levels.
    const slowfire::UnlockWeaponPopUp* levelCompleted = PopUp(false);
    const slowfire::UnlockWeaponPopUp* pause = PopUp(true);
    ASSERT_TRUE(levelCompleted && pause && levelCompleted->panel);
    const engine::GameObject* popUp = levelCompleted->panel.Get();
    EXPECT_EQ(pause->nextWeaponIconHolder->sprite.name, "Icon_Shotgun") << "the next gun, from the start";
    CompleteTheLevel();
    EXPECT_FALSE(popUp->activeInHierarchy()) << "one level of two";
    TakeTheFreeLevel();
    CompleteTheLevel();
    Frames(1);
    EXPECT_TRUE(popUp->activeInHierarchy());
    // The second completion moves everything on by one place: the shotgun, until now the next gun,
    // becomes the unlocked one, and the sniper rifle takes its place as next on both screens.
    EXPECT_EQ(Save()->weaponUnlockLevel, 4);
    EXPECT_EQ(levelCompleted->weaponIconHolder->sprite.name, "Icon_Shotgun");
    EXPECT_EQ(levelCompleted->weaponIconShadow->sprite.name, "Icon_Shotgun");
    EXPECT_EQ(levelCompleted->nextWeaponIconHolder->sprite.name, "Icon_SniperRifle");
    EXPECT_EQ(pause->nextWeaponIconHolder->sprite.name, "Icon_SniperRifle") << "the pause screen's next gun";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // The panel was up after the second completion, so this third one also shows that it was put
    // away in between.
    TakeTheFreeLevel();
    CompleteTheLevel();
    EXPECT_FALSE(popUp->activeInHierarchy()) << "a completion that unlocks nothing opens no pop-up";
}

// A level without waves hides one gun in one of its data points half a second after it loads;
// the gun shows only when the terminal's unlock animation reaches its event, and the
// terminal opens once.
TEST_F(RunProgressionTest, ALevelsDataPointHoldsAGunThatAppearsAtTheAnimationEventAndOpensOnce)
{
    StartARun();
    OnToALevelWith<slowfire::DataPoint>();
    // A full second is well past the half-second delay, so the gun is already hidden when the
    // terminals are searched.
    Seconds(1.0f);
    std::vector<slowfire::DataPoint*> holding;
    // A terminal that holds a gun is known by its spawnObject; the others have none.
    for (slowfire::DataPoint* terminal : InTheLevel<slowfire::DataPoint>())
        if (terminal->spawnObject)
            holding.push_back(terminal);
    ASSERT_EQ(holding.size(), 1u) << "one gun in the level";
    slowfire::DataPoint& terminal = *holding[0];
    // The gun exists from the moment it is hidden and is merely inactive, so this pointer can be
    // watched until the reveal.
    engine::GameObject* gun = terminal.spawnObject.Get();
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_TRUE(terminal.lootHighlightParticle->activeSelf()) << "the terminal worth a visit is lit";

    Walker()->Teleport(terminal.transform().position());
    Frames(3);
    EXPECT_TRUE(terminal.used);
    EXPECT_FALSE(gun->activeSelf()) << "not at the moment of entry";
    EXPECT_EQ(terminal.animator->GetCurrentStateName(), terminal.unlockAnimationName);
    // Polls for at most 120 steps instead of waiting a fixed time, so the position below is taken
    // right at the reveal, before the fall has gone far.
    ASSERT_TRUE(StepUntil([&] { return gun->activeSelf(); }, 120)) << "shown at the animation's event";
    EXPECT_TRUE(terminal.unlockParticle->activeSelf());
    EXPECT_EQ(gun->tag(), "Item") << "the revealed gun can be picked up";
    const engine::Vector3 revealedAt = gun->transform().position();
    Seconds(1.0f);
    // The margin of 0.3 asks for a real drop: a gun revealed at height 1.5 has to be below 1.2 a
    // second later.
    EXPECT_LT(gun->transform().position().y, revealedAt.y - 0.3f) << "it falls to the floor";
    const slowfire::WeaponManager* hands = world.FindObjectOfType<slowfire::WeaponManager>();
    EXPECT_EQ(hands->weaponAvailable.Get(), gun) << "the player standing at the terminal is offered it";

    // Stepping six units away and back makes a second entry. Had the terminal opened again, now
    // without a gun to give, spawnAmmo would be set.
    Walker()->Teleport(terminal.transform().position() + engine::Vector3(0, 0, 6));
    Frames(3);
    Walker()->Teleport(terminal.transform().position());
    Frames(3);
    EXPECT_FALSE(terminal.spawnAmmo) << "a terminal opens once";
}

// At game over the held gun is thrown, up and ahead of the player, into the level: it goes
// when the level goes.
TEST_F(RunProgressionTest, TheGunDroppedAtGameOverIsThrownUpIntoTheLevel)
{
    StartARun();
    const slowfire::WeaponManager* hands = world.FindObjectOfType<slowfire::WeaponManager>();
    ASSERT_TRUE(hands && hands->currentWeapon);
    // Remembered while it is still held, since the hands may have let go of it once the player is
    // dead.
    slowfire::Item* gun = hands->currentWeapon.Get();
    const engine::BoxCollider* box = gun->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->enabled()) << "a held gun touches nothing";
    KillThePlayer();
    // A single frame is enough for the throw to happen, and the upward speed is read before
    // gravity has worn it down.
    world.Step(kFrame);
    EXPECT_EQ(gun->gameObject().scene(), world.scenes().GetSceneAt(1));
    const engine::Rigidbody* body = gun->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->velocity().y, 2.0f) << "tossed up, not just let fall";
    EXPECT_TRUE(box->enabled());
}

// A run resumed from the save keeps the perks taken in it: they work and the pause screen
// lists them.
class ResumedRunTest : public RunTest {
protected:
    void SetUp() override
    {
        WriteSave([](SaveTemplate& s) {
            s.tutorialCompleted = 1;
            // A saved level makes the start resume the run there instead of opening the
            // headquarters. The perk count of 1 agrees with the one perk in the list.
            s.levelIndex = kSavedLevel;
            s.perkUnlockCount = 1;
            s.savedPerks = {static_cast<int>(slowfire::PlayerPerks::PerkType::PiercingShot)};
        });
        StartTheGame();
    }
    // Being static, it can be used inside the save lambda, which captures nothing.
    static constexpr int kSavedLevel = 8;
};

TEST_F(ResumedRunTest, TheRunKeepsItsPerksAndThePauseScreenListsThem)
{
    ASSERT_EQ(LevelInPlay(), kSavedLevel);
    const auto* perks = content.Find<slowfire::PlayerPerks>("PlayerPerks");
    EXPECT_TRUE(perks->IsPerkUnlocked(slowfire::PlayerPerks::PerkType::PiercingShot));
    // The perk was never taken on a screen in this session, so the line in the pause list can come
    // only from the save.
    world.Find("PauseButton")->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(1);
    const auto* pauseList = world.FindObjectOfType<slowfire::UIPerkPauseList>();
    ASSERT_NE(pauseList, nullptr);
    EXPECT_EQ(pauseList->perkList->text, "- PiercingShot\n");
}

// With every other perk owned, the perk screen offers the last one alone, and taking it
// enlarges the ammunition reserve at once.
class AllButOnePerkTest : public RunTest {
protected:
    void SetUp() override
    {
        WriteSave([](SaveTemplate& s) {
            s.tutorialCompleted = 1;
            s.levelIndex = 8;
            // Walks the perk numbers from 0 up to and including MaxHealthBonus and leaves out
            // AmmoReserve alone. perkUnlockCount is not raised to match: it restores the number of
            // perk screens already shown, and at three no further screen would open.
            for (int perk = 0; perk <= static_cast<int>(slowfire::PlayerPerks::PerkType::MaxHealthBonus); ++perk)
                if (perk != static_cast<int>(slowfire::PlayerPerks::PerkType::AmmoReserve))
                    s.savedPerks.push_back(perk);
        });
        StartTheGame();
    }
};

TEST_F(AllButOnePerkTest, TheLastPerkIsOfferedAloneAndTakingItEnlargesTheReserve)
{
    // The resumed level counts as the run's first. Taking the free level is the first choice, and
    // the button pressed below is the second, which brings the perk screen.
    CompleteTheLevel();
    TakeTheFreeLevel();
    CompleteTheLevel();
    const slowfire::LevelSelector* selector = Game()->levelSelector.Get();
    selector->buttons[1]->onClick.Invoke();
    ASSERT_TRUE(StepUntil([&] { return CurrentScreen() == Game()->perkScreen.Get(); }));

    const slowfire::UIPerkScreen* screen = world.FindObjectOfType<slowfire::UIPerkScreen>();
    std::vector<engine::Button*> shown;
    // Buttons left without a perk are switched off, not removed, so the offer is counted by the
    // active ones.
    for (const engine::Handle<engine::Button>& button : screen->perkButtons)
        if (button->gameObject().activeSelf())
            shown.push_back(button.Get());
    ASSERT_EQ(shown.size(), 1u) << "one perk left, one button";
    EXPECT_EQ(TextOf(*shown[0]), "DEEP POCKETS");

    const slowfire::AmmoManager* ammo = world.FindObjectOfType<slowfire::AmmoManager>();
    // Read before the perk is taken, so the test checks the gain of 100 and not a fixed capacity.
    const float capacity = ammo->MaxAmmo();
    shown[0]->onClick.Invoke();
    Frames(2);
    EXPECT_FLOAT_EQ(ammo->MaxAmmo(), capacity + 100.0f);
    EXPECT_EQ(CurrentScreen(), Game()->GUI.Get());
}

// Killed enemies (the headquarters' own) leave Netcoins and ammunition around them; a coin
// flies to the player and is heard when it counts.
TEST_F(RunProgressionTest, KilledEnemiesDropLootAndACollectedCoinIsHeard)
{
    const std::vector<slowfire::EnemyHealth*> enemies = InTheLevel<slowfire::EnemyHealth>();
    // Not every enemy has to leave coins, so several are killed and just one coin among all of
    // them is required.
    ASSERT_GE(enemies.size(), 3u);
    for (slowfire::EnemyHealth* enemy : enemies)
        enemy->TakeDamage(enemy->currentHealth + 1.0f, 0.0f, engine::Vector3::zero());
    Frames(2);
    std::vector<slowfire::NetcoinPickup*> coins = world.FindObjectsOfType<slowfire::NetcoinPickup>();
    ASSERT_FALSE(coins.empty()) << "of " << enemies.size() << " enemies, one at least drops coins";

    const auto* collected = content.Find<slowfire::IntVariable>("NetcoinCollected");
    // The count is only expected to rise, by whatever the coin is worth, and other coins nearby
    // may arrive as well.
    const int before = collected->RuntimeValue;
    Walker()->Teleport(coins[0]->transform().position());
    ASSERT_TRUE(StepUntil([&] { return collected->RuntimeValue > before; }, 120));
    // Looked at as soon as the count changes, while the short sound is still playing.
    const engine::AudioSource* cue = world.Find("CoinSound")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(cue->isPlaying());
    EXPECT_EQ(cue->clip->name(), "coin");
}

} // namespace

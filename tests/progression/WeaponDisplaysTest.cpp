/*
 * Checks the weapon UI components by what they put into images, texts and sliders. A test adds
 * components while the world's build is open, points their public fields at variables it owns, and
 * calls Ready to close the build and run one frame. It then changes the variables and causes a
 * refresh through a static signal, a direct call or a re-activation. The components read the
 * variables through raw pointers, so a value set later is seen at the next refresh without wiring
 * anything again.
 */
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/SpriteVariable.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/DisplayWeaponStats.h"
#include "progression/DurabiltyDisplay.h"
#include "progression/ProgressionManager.h"
#include "progression/UnlockWeaponPopUp.h"
#include "ui/UnlockWeaponBar.h"
#include "signals/WeaponManagerSignals.h"
#include "signals/WeaponSignals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world built by the test body, its first frame stepped by Ready.
class DisplayTest : public testing::Test {
protected:
    // The build is opened before a derived constructor or a test body runs, so both can add and
    // wire components until Ready closes it.
    DisplayTest() { world.BeginBuild(); }

    // Makes a new game object on each call, so a component added here can be hidden through its
    // own object without touching the others.
    template <class T>
    T* Add(const char* name)
    {
        return world.CreateGameObject(name)->AddComponent<T>();
    }
    // Call it after the wiring: it closes the build begun in the constructor, and the frame it
    // steps comes before a test's own changes.
    void Ready()
    {
        world.EndBuild();
        world.Step(kFrame);
    }

    engine::World world;
};

struct WearCase {
    const char* name;
    float current;
    float maximum;
    float fill;
};

// WithParamInterface is used instead of TestWithParam because DisplayTest already brings
// testing::Test as a base.
class DurabiltyGaugeTest : public DisplayTest, public testing::WithParamInterface<WearCase> {};

TEST_P(DurabiltyGaugeTest, EachShotShowsTheWearLeft)
{
    slowfire::FloatVariable current, maximum;
    auto* gauge = Add<slowfire::DurabiltyDisplay>("Gauge");
    gauge->currentDurabilty = &current;
    gauge->maxDurabilty = &maximum;
    gauge->item = Add<engine::Image>("Item");
    Ready();
    // The values change after the first frame and no further frame is stepped, so the raise of
    // OnFire itself has to bring them into the gauge.
    current.RuntimeValue = GetParam().current;
    maximum.RuntimeValue = GetParam().maximum;
    slowfire::WeaponSignals::OnFire.Raise();
    EXPECT_FLOAT_EQ(gauge->item->fillAmount, GetParam().fill);
}

// 50 of 200 gives 0.25. A maximum of 0 would make the ratio 0/0, so a full gauge is expected
// there, while 0 of 200 is an ordinary empty one. The name becomes the end of the test's name, so
// it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Displays, DurabiltyGaugeTest,
                         testing::Values(WearCase{"Quarter", 50.0f, 200.0f, 0.25f}, WearCase{"Fresh", 200.0f, 200.0f, 1.0f},
                                         WearCase{"NeverWearsIsFull", 0.0f, 0.0f, 1.0f},
                                         WearCase{"Spent", 0.0f, 200.0f, 0.0f}),
                         [](const testing::TestParamInfo<WearCase>& info) { return std::string(info.param.name); });

TEST_F(DisplayTest, AnotherGunBringsItsPictureToTheGauge)
{
    slowfire::FloatVariable current, maximum;
    auto* gauge = Add<slowfire::DurabiltyDisplay>("Gauge");
    gauge->currentDurabilty = &current;
    gauge->maxDurabilty = &maximum;
    gauge->background = Add<engine::Image>("Background");
    gauge->item = Add<engine::Image>("Item");
    // The test gives a sprite to the background alone, so the name later found on item must have
    // been taken from there.
    gauge->background->sprite = {"icons/smg"};
    Ready();
    slowfire::WeaponManagerSignals::OnWeaponSwap.Raise();
    EXPECT_EQ(gauge->item->sprite.name, "icons/smg");
}

TEST_F(DisplayTest, TheUnlockBarShownAgainShowsTheProgressMadeWhileHidden)
{
    slowfire::IntVariable goal, done;
    goal.RuntimeValue = 2;
    auto* bar = Add<slowfire::UnlockWeaponBar>("UnlockBar");
    bar->goal = &goal;
    bar->progression = &done;
    bar->valueSlider = Add<engine::Slider>("Value");
    bar->counter = Add<engine::Text>("Counter");
    Ready();
    bar->gameObject().SetActive(false);
    // Progress changes while the bar is inactive, and the checks follow the re-activation without
    // a step, so the refresh must happen within SetActive(true). 1 done of a goal of 2 gives the
    // target 0.5.
    done.RuntimeValue = 1;
    bar->gameObject().SetActive(true);
    EXPECT_EQ(bar->counter->text, "1");
    EXPECT_FLOAT_EQ(bar->targetValue, 0.5f);
}

// The unlock pop-up: icons of the variables, or the default one.
class PopUpTest : public DisplayTest {
protected:
    // Wires a pop-up with all its images and calls Ready itself, so a test must not call Ready
    // again and sets the icon variables afterwards.
    slowfire::UnlockWeaponPopUp* MakePopUp(bool updateOnLevelLoaded)
    {
        auto* popUp = Add<slowfire::UnlockWeaponPopUp>("PopUp");
        popUp->weaponIconHolder = Add<engine::Image>("Icon");
        popUp->nextWeaponIconHolder = Add<engine::Image>("NextIcon");
        popUp->nextWeaponIconShadow = Add<engine::Image>("NextShadow");
        engine::GameObject* panel = world.CreateGameObject("Panel");
        // The panel starts hidden, so activeSelf() later tells whether DisplayPopUp opened it.
        panel->SetActive(false);
        popUp->panel = panel;
        popUp->diskWeaponIcon = &icon;
        popUp->diskNextWeaponIcon = &nextIcon;
        popUp->defaultIcon = {"icons/unknown"};
        popUp->updateOnLevelLoaded = updateOnLevelLoaded;
        Ready();
        return popUp;
    }

    slowfire::SpriteVariable icon, nextIcon;
};

TEST_F(PopUpTest, TheNextGunShowsAfterEachProgressUpdateAndNoneShowsTheDefault)
{
    slowfire::UnlockWeaponPopUp* popUp = MakePopUp(false);
    nextIcon.RuntimeValue = {"icons/shotgun"};
    slowfire::ProgressionManager::OnImageLoaded.Raise();
    EXPECT_EQ(popUp->nextWeaponIconHolder->sprite.name, "icons/shotgun");
    EXPECT_EQ(popUp->nextWeaponIconShadow->sprite.name, "icons/shotgun");
    // An empty sprite means there is no next gun. The second raise must replace the shotgun left
    // by the first with defaultIcon, not keep the old picture.
    nextIcon.RuntimeValue = {};
    slowfire::ProgressionManager::OnImageLoaded.Raise();
    EXPECT_EQ(popUp->nextWeaponIconHolder->sprite.name, "icons/unknown");
}

TEST_F(PopUpTest, ThePopUpShowsTheGunJustUnlocked)
{
    slowfire::UnlockWeaponPopUp* popUp = MakePopUp(false);
    icon.RuntimeValue = {"icons/rifle"};
    popUp->DisplayPopUp();
    EXPECT_TRUE(popUp->panel->activeSelf());
    EXPECT_EQ(popUp->weaponIconHolder->sprite.name, "icons/rifle");
}

TEST_F(PopUpTest, TheLevelsOwnCopyShowsNoPopUp)
{
    // With updateOnLevelLoaded set, DisplayPopUp must leave both the panel and the icon holder
    // alone, even though icon has a sprite to show.
    slowfire::UnlockWeaponPopUp* popUp = MakePopUp(true);
    icon.RuntimeValue = {"icons/rifle"};
    popUp->DisplayPopUp();
    EXPECT_FALSE(popUp->panel->activeSelf());
    EXPECT_TRUE(popUp->weaponIconHolder->sprite.empty());
}

// The stats panel over the tracker's variables; levels coloured red, green, blue.
class StatsPanelTest : public DisplayTest {
protected:
    // Ready runs at the end of this constructor, so a test body starts after the first frame and
    // has only variables to set.
    StatsPanelTest()
    {
        stats = Add<slowfire::DisplayWeaponStats>("Stats");
        stats->currentDamage = &damage;
        stats->maxDamage = &maxDamage;
        stats->minDamage = &minDamage;
        stats->currentFireRate = &fireRate;
        stats->currentDamageText = Add<engine::Text>("DamageText");
        stats->damageBar = Add<engine::Slider>("DamageBar");
        stats->currentFireRateText = Add<engine::Text>("FireRateText");
        stats->weaponLevel = &level;
        stats->levelText = Add<engine::Text>("Level");
        stats->weaponIcon = Add<engine::Image>("Icon");
        // The table counts from 0 and levels from 1: level 1 takes the red entry and level 3 the
        // blue one.
        stats->levelColor = {engine::Color{1, 0, 0, 1}, engine::Color{0, 1, 0, 1}, engine::Color{0, 0, 1, 1}};
        panel = world.CreateGameObject("Panel");
        panel->SetActive(false);
        stats->statsPanel = panel;
        Ready();
    }

    slowfire::IntVariable damage, maxDamage, minDamage, level;
    slowfire::FloatVariable fireRate;
    slowfire::DisplayWeaponStats* stats = nullptr;
    engine::GameObject* panel = nullptr;
};

struct LevelCase {
    const char* name;
    int level;
    float red, green, blue;
};

class LevelColourTest : public StatsPanelTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(LevelColourTest, TheLevelTakesItsColourAndOneOutsideTheTableTheNearest)
{
    level.RuntimeValue = GetParam().level;
    stats->UpdateUI();
    const engine::Color expected{GetParam().red, GetParam().green, GetParam().blue, 1};
    // The text shows the level as it is, "Mk 9" for level 9; only the colour lookup is held within
    // the table.
    EXPECT_EQ(stats->levelText->text, "Mk " + std::to_string(GetParam().level));
    EXPECT_EQ(stats->levelText->color, expected);
    EXPECT_EQ(stats->weaponIcon->color, expected);
}

// Levels 1 and 3 are the two ends of the table. Level 0 falls below it and takes red, level 9 lies
// above it and takes blue.
INSTANTIATE_TEST_SUITE_P(Displays, LevelColourTest,
                         testing::Values(LevelCase{"One", 1, 1, 0, 0}, LevelCase{"Three", 3, 0, 0, 1},
                                         LevelCase{"ZeroTakesTheFirst", 0, 1, 0, 0},
                                         LevelCase{"TooHighTakesTheLast", 9, 0, 0, 1}),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST_F(StatsPanelTest, TheBarsAndTextsShowTheStatsAndThePanelOpensAndCloses)
{
    damage.RuntimeValue = 30;
    minDamage.RuntimeValue = 10;
    maxDamage.RuntimeValue = 90;
    fireRate.RuntimeValue = 587.5f;
    level.RuntimeValue = 2;
    stats->UpdateUI();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(stats->currentDamageText->text, "30");
    // The slider works in damage points, not in a share from 0 to 1: its ends are 10 and 90 and
    // its value stays 30.
    EXPECT_FLOAT_EQ(stats->damageBar->minValue, 10.0f);
    EXPECT_FLOAT_EQ(stats->damageBar->maxValue, 90.0f);
    EXPECT_FLOAT_EQ(stats->damageBar->value(), 30.0f);
    // A float holds 587.5 exactly, midway between 587 and 588. The even neighbour is 588, while
    // cutting off the fraction would give 587.
    EXPECT_EQ(stats->currentFireRateText->text, "588") << "halves to even";
    stats->CloseStatsPanel();
    EXPECT_FALSE(panel->activeSelf());
    // Level 2 had turned the icon green, so red here shows that closing puts it back to the first
    // colour.
    EXPECT_EQ(stats->weaponIcon->color, (engine::Color{1, 0, 0, 1}));
}

} // namespace

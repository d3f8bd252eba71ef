#include "RunFixture.h"

#include "levels/ResetTutorial.h"
#include "levels/TutorialManager.h"
#include "levels/TutorialTrigger.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchButton.h"
#include "player/DoubleClick.h"
#include "support/Recorder.h"
#include "time/HoldOverdrive.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <array>
#include <string>

using namespace flow_tests;

namespace {

constexpr int kFinger = 2;
constexpr int kEmptiedGunPanel = 3;

enum class Action { Fire, Reload, Strafe, Swap, Hold };

struct PanelCase {
    Action teaches; // closes the panel
    Action other;   // leaves it open
};

// The tutorial level's panels in order, as a player meets them.
constexpr std::array<PanelCase, 6> kPanels{{
    {Action::Reload, Action::Fire},  // the dive
    {Action::Fire, Action::Reload},  // shooting
    {Action::Strafe, Action::Fire},  // moving sideways
    {Action::Reload, Action::Fire},  // the emptied gun
    {Action::Swap, Action::Reload},  // the weapon button
    {Action::Hold, Action::Fire},    // slow motion
}};

// A first start, played through the HUD with a finger: the buttons and the stick of the rig.
class TutorialRunTest : public RunTest {
protected:
    void SetUp() override
    {
        StartTheGame();
        ASSERT_EQ(LevelInPlay(), kTutorial);
        tutorial = world.FindObjectOfType<slowfire::TutorialManager>();
        ASSERT_NE(tutorial, nullptr);
        Seconds(1.2f); // the opening pause lifts and the reload button wakes
    }

    const engine::RectTransform* Button(const std::string& name) const
    {
        for (const engine::TouchButton* button : world.FindObjectsOfType<engine::TouchButton>())
            if (button->buttonName == name)
                return button->GetComponent<engine::RectTransform>();
        return nullptr;
    }
    const engine::RectTransform* MoveStick() const
    {
        for (const engine::Joystick* stick : world.FindObjectsOfType<engine::Joystick>())
            if (stick->horizontalAxisName == "Horizontal")
                return stick->GetComponent<engine::RectTransform>();
        return nullptr;
    }
    static engine::Vector2 Middle(const engine::RectTransform& widget)
    {
        const std::array<engine::Vector2, 4> corners = widget.ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    // A finger on the widget for 'seconds', dragged by 'drag' pixels once down.
    void Touch(const engine::RectTransform* widget, float seconds, engine::Vector2 drag = {})
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->gameObject().activeInHierarchy()) << widget->gameObject().name() << " is hidden";
        fingers.TouchDown(kFinger, Middle(*widget));
        Frames(1);
        fingers.TouchMove(kFinger, Middle(*widget) + drag);
        Seconds(seconds);
        fingers.TouchUp(kFinger);
        Frames(2);
    }
    void Do(Action action)
    {
        switch (action) {
        case Action::Fire: Touch(Button("Fire"), 0.05f); break;
        case Action::Reload: Touch(Button("Reload"), 0.05f); break;
        case Action::Swap: Touch(Button("Change Weapon"), 0.1f); break;
        case Action::Hold: Touch(Button("Change Weapon"), 2.0f); break;
        case Action::Strafe: Touch(MoveStick(), 0.3f, {400.0f, 0.0f}); break;
        }
    }
    // Twice over: a double tap, a second swap; the panel closes once all the same.
    void DoTwice(Action action)
    {
        Do(action);
        Do(action);
        Seconds(0.6f); // past the double-tap window
    }
    // Into the next station's volume, where the player stands.
    void EnterNextStation()
    {
        for (engine::Transform* child : tutorial->transform().children()) {
            const slowfire::TutorialTrigger* station = child->gameObject().GetComponent<slowfire::TutorialTrigger>();
            if (!station)
                continue;
            engine::Vector3 feet = child->position();
            feet.y = 0.0f;
            Walker()->Teleport(feet);
            Frames(3);
            return;
        }
        ADD_FAILURE() << "no station left";
    }
    static const slowfire::Weapon* HeldGun()
    {
        const slowfire::Item* held = slowfire::WeaponManager::Instance()->currentWeapon.Get();
        return held ? held->weapon() : nullptr;
    }
    bool PanelShown(int part) const { return tutorial->tutorialParts[static_cast<size_t>(part)]->activeSelf(); }

    engine::ScriptedInput fingers{world};
    slowfire::TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialRunTest, EachPanelClosesOnceByWhatItTeachesAndTheLastSavesTheTutorialAsDone)
{
    const int touchListeners = slowfire::DoubleClick::OnTouch.Count();
    const int holdListeners = slowfire::HoldOverdrive::OnHoldTimeUpdate.Count();
    const int swapListeners = slowfire::WeaponManager::OnWeaponSwap.Count();
    ASSERT_EQ(tutorial->tutorialParts.size(), kPanels.size());
    for (int part = 0; part < static_cast<int>(kPanels.size()); ++part) {
        SCOPED_TRACE("panel " + std::to_string(part));
        if (tutorial->progress < part) // a dive may have carried the player into the station
            EnterNextStation();
        ASSERT_EQ(tutorial->progress, part);
        EXPECT_TRUE(PanelShown(part));
        if (part == kEmptiedGunPanel) {
            EXPECT_EQ(HeldGun()->Magazine().BulletInMag(), 1) << "the player's own gun is emptied";
        }
        Do(kPanels[part].other);
        EXPECT_TRUE(tutorial->panelOpen()) << "another action leaves the panel open";
        if (part + 1 == static_cast<int>(kPanels.size()))
            break;
        testing_support::EventRecorder<> closes(tutorial->onClosePanel);
        DoTwice(kPanels[part].teaches);
        EXPECT_EQ(closes.count(), 1);
        EXPECT_FALSE(PanelShown(part));
        Seconds(1.5f); // a reload or a swap runs its course before the next station
    }
    EXPECT_FALSE(Game()->tutorialDone) << "the last panel is still open";
    Do(Action::Hold);
    Frames(2);
    EXPECT_TRUE(Game()->tutorialDone);
    EXPECT_EQ(Save()->tutorialCompleted, 1);
    EXPECT_EQ(world.FindObjectOfType<slowfire::TutorialManager>(), nullptr) << "the tutorial's objects go";

    // Nothing of the tutorial listens any more: taps and holds reach only the game.
    EXPECT_EQ(slowfire::DoubleClick::OnTouch.Count(), touchListeners - 1);
    EXPECT_EQ(slowfire::HoldOverdrive::OnHoldTimeUpdate.Count(), holdListeners - 1);
    EXPECT_EQ(slowfire::WeaponManager::OnWeaponSwap.Count(), swapListeners);
    DoTwice(Action::Reload);
    Do(Action::Hold);
    Do(Action::Swap);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    WalkIntoTheExit();
    EXPECT_TRUE(StepUntil([&] { return LevelInPlay() == kHeadquarters; }));
}

// A stray trigger past the last panel opens nothing and shows no panel beyond the list.
TEST_F(TutorialRunTest, ATriggerAfterTheLastPanelOpensNothing)
{
    const int last = static_cast<int>(tutorial->tutorialParts.size()) - 1;
    for (int trigger = 0; trigger <= last + 2; ++trigger)
        tutorial->Progress();
    EXPECT_EQ(tutorial->progress, last);
    EXPECT_TRUE(PanelShown(last));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TutorialRunTest, TheContinuousStationOpensTheStrafePanelOnlyFromTheShootingOne)
{
    EXPECT_FALSE(tutorial->ProgressWithCondition()) << "panel 0 is current";
    EXPECT_EQ(tutorial->progress, 0);
    EnterNextStation();
    ASSERT_EQ(tutorial->progress, 1);
    EnterNextStation(); // the continuous one, stood in
    EXPECT_EQ(tutorial->progress, 2);
    EXPECT_TRUE(PanelShown(2));
    EXPECT_FALSE(PanelShown(1)) << "the shooting panel gives way";
}

// The weapon button teaches its swap at panel 4; until then the player cannot reach it.
TEST_F(TutorialRunTest, TheWeaponButtonShowsOnlyOnceSwappingIsTaught)
{
    const engine::GameObject* weaponButton = tutorial->changeWeaponButton.Get();
    ASSERT_NE(weaponButton, nullptr);
    EXPECT_FALSE(weaponButton->activeSelf());
    for (int part = 1; part <= 4; ++part)
        EnterNextStation();
    ASSERT_EQ(tutorial->progress, 4);
    EXPECT_TRUE(weaponButton->activeSelf());
}

} // namespace

namespace {

// The settings' reset button: the save forgets the tutorial, a confirmation shows for a real
// second (the settings open over a paused game), and the next start runs the tutorial again.
TEST_F(RunTest, TheResetButtonForgetsTheTutorialForTheNextStart)
{
    WriteSave([](slowfire::SaveTemplate& s) { s.tutorialCompleted = 1; });
    StartTheGame();
    ASSERT_EQ(LevelInPlay(), kHeadquarters);
    auto* reset = world.FindObjectOfType<slowfire::ResetTutorial>(true);
    ASSERT_NE(reset, nullptr);
    slowfire::UIScreen* settings = reset->GetComponentInParent<slowfire::UIScreen>();
    ASSERT_NE(settings, nullptr);
    slowfire::UIManager::Instance()->SwitchScreens(settings);
    Frames(1);
    ASSERT_TRUE(reset->gameObject().activeInHierarchy());
    world.time.timeScale = 0.0f;
    reset->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Save()->tutorialCompleted, 0);
    EXPECT_TRUE(reset->text->activeSelf());
    Seconds(0.5f);
    reset->GetComponent<engine::Button>()->onClick.Invoke(); // a second press starts the second again
    Seconds(0.7f);
    EXPECT_TRUE(reset->text->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(reset->text->activeSelf());

    Save()->Flush(); // the write goes on the background writer, as a quit would flush it
    engine::DataFolder sameFolder(temp.path());
    testsupport::ContentFixture fresh;
    ASSERT_TRUE(fresh.Load(testsupport::GameContentFolder()));
    slowfire::SaveTemplate* onDisk = fresh.Find<slowfire::SaveTemplate>("PlayerSave");
    onDisk->UseDataFolder(sameFolder);
    onDisk->Load(false);
    EXPECT_EQ(onDisk->tutorialCompleted, 0) << "written, so the next start runs the tutorial";
}

} // namespace

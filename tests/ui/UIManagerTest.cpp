/*
 * Covers the interface manager: which screen is shown, how it goes back, and how the canvas
 * follows the screen's orientation. The fixture puts three inactive screens under the manager's
 * object and logs their start and close events, so tests can check the order of a switch as well
 * as its result. The manager gathers the screens and shows the title about a tenth of a second in,
 * so tests that need a current screen step past that moment first. Orientation changes act at once
 * and need no step.
 */
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "signals/GameManagerSignals.h"
#include "ui/UIManager.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using slowfire::UIManager;
using slowfire::UIScreen;

constexpr float kFrame = 1.0f / 60.0f;

// The interface's object with its canvas and three screens under it: title, HUD, pause.
class UIManagerTest : public testing::Test {
protected:
    UIManagerTest()
    {
        engine::Screen::Ensure(world).SetResolution(1920, 1080);
        world.BeginBuild();
        engine::GameObject* root = world.CreateGameObject("UI");
        canvas = root->AddComponent<engine::Canvas>();
        // Matches neither the upright 1080 by 1920 nor the sideways 1920 by 1080 layout, so the
        // orientation checks cannot pass on the starting value.
        canvas->referenceResolution = {1000.0f, 500.0f};
        ui = root->AddComponent<UIManager>();
        ui->defaultResolution = {1080.0f, 1920.0f};
        title = AddScreen(*root, "Title");
        hud = AddScreen(*root, "HUD");
        pause = AddScreen(*root, "Pause");
        // Title and HUD are named to the manager as objects; the pause screen is left for it to
        // find among the children.
        ui->TitleScreen = &title->gameObject();
        ui->GUIScreen = &hud->gameObject();
        world.EndBuild();
    }

    // Makes an inactive screen under the root whose start and close events write "<name>.start"
    // and "<name>.close" to the log. The listeners keep the name pointer itself, not a copy of the
    // text, so pass a string literal or something that lives as long as the fixture.
    UIScreen* AddScreen(engine::GameObject& root, const char* name)
    {
        engine::GameObject* object = world.CreateGameObject(name);
        object->transform().SetParent(&root.transform(), false);
        object->AddComponent<engine::RectTransform>();
        auto* screen = object->AddComponent<UIScreen>();
        screen->onScreenStart.AddListener(this, [this, name] { log.push_back(std::string(name) + ".start"); });
        screen->onScreenClose.AddListener(this, [this, name] { log.push_back(std::string(name) + ".close"); });
        // Deactivated last, once the components and listeners are in place. The manager still has
        // to find it, as the count of three screens in the first test shows.
        object->SetActive(false);
        return screen;
    }

    // Rounds to the nearest whole frame: 0.05 s is 3 frames and 0.1 s is 6.
    void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    engine::World world;
    engine::Canvas* canvas = nullptr;
    UIManager* ui = nullptr;
    UIScreen* title = nullptr;
    UIScreen* hud = nullptr;
    UIScreen* pause = nullptr;
    std::vector<std::string> log;
};

TEST_F(UIManagerTest, TheTitleComesUpATenthOfASecondAfterTheFirstFrameWithEveryScreenFound)
{
    // Three frames in, the title is not due yet; six more bring the time to 0.15 s, past the tenth
    // of a second.
    Seconds(0.05f);
    EXPECT_EQ(ui->CurrentScreen(), nullptr);
    Seconds(0.1f);
    EXPECT_EQ(ui->CurrentScreen(), title);
    EXPECT_TRUE(title->gameObject().activeSelf());
    EXPECT_EQ(ui->screens.size(), 3u) << "inactive screens included";
}

TEST_F(UIManagerTest, SwitchingClosesTheCurrentRemembersItAndShowsOnlyTheNew)
{
    // Twelve frames bring the title up, so the switch below has a current screen to close and
    // remember.
    Seconds(0.2f);
    ui->SwitchScreens(hud);
    EXPECT_EQ(ui->CurrentScreen(), hud);
    EXPECT_EQ(ui->PreviousScreen(), title);
    EXPECT_FALSE(title->gameObject().activeSelf()) << "a screen without animation leaves the view";
    EXPECT_TRUE(hud->gameObject().activeSelf());
    // Going back is itself a switch: it remembers the screen it leaves, so the current and
    // previous screens trade places and a second call would return to the HUD.
    ui->GoToPreviousScreen();
    EXPECT_EQ(ui->CurrentScreen(), title);
    EXPECT_EQ(ui->PreviousScreen(), hud);
}

TEST_F(UIManagerTest, SwitchingToTheCurrentScreenClosesAndStartsItAgain)
{
    Seconds(0.2f);
    // Drops the title's first start, leaving only what the switch itself raises.
    log.clear();
    ui->SwitchScreens(title);
    // Close has to come before start; the other way round the screen would end up hidden.
    EXPECT_EQ(log, (std::vector<std::string>{"Title.close", "Title.start"}));
    EXPECT_EQ(ui->PreviousScreen(), title);
    EXPECT_TRUE(title->gameObject().activeSelf());
}

TEST_F(UIManagerTest, GoingBackBeforeAnySwitchDoesNothing)
{
    // No frame has been stepped, so there is neither a current nor a previous screen.
    ui->GoToPreviousScreen();
    EXPECT_EQ(ui->CurrentScreen(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(UIManagerTest, AScreenIndexBeforeTheTitleOrOutOfRangeIsLoggedAndChangesNothing)
{
    engine::LogCapture capture;
    ui->SwitchScreens(0); // the screens are found at title time
    EXPECT_EQ(ui->CurrentScreen(), nullptr);
    Seconds(0.2f);
    // With three screens the valid indexes are 0 to 2, so -1 and 3 are the nearest misses on
    // either side.
    for (int bad : {-1, 3}) {
        ui->SwitchScreens(bad);
        EXPECT_EQ(ui->CurrentScreen(), title);
    }
    // One line for the early call with 0 and one for each of the two bad indexes. The early 0 is
    // refused only because the list is still empty.
    EXPECT_EQ(capture.Count("UIManager: no screen"), 3);
    EXPECT_TRUE(log == std::vector<std::string>{"Title.start"});
}

TEST_F(UIManagerTest, AnEarlyFirstLevelKeepsTheHudOverTheLateTitle)
{
    world.Step(kFrame);
    // Raised after one frame, well before the title is due. The 0.3 s that follow go past that
    // moment, and the HUD must still be the current screen.
    slowfire::GameManagerSignals::initializeUI.Raise(true);
    Seconds(0.3f);
    EXPECT_EQ(ui->CurrentScreen(), hud);
    EXPECT_FALSE(title->gameObject().activeSelf());
    slowfire::GameManagerSignals::initializeUI.Raise(true); // once only
    // A single start also shows that the title never started and that the second raise did
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"HUD.start"}));
}

// Choice 0 follows the way the device is held, 1 fixes landscape left and 2 landscape right. The
// landscape flag gives both the expected canvas layout and the value that listeners should hear.
struct OrientationCase {
    const char* name;
    int choice;
    engine::ScreenOrientation device; // how the device is held
    engine::ScreenOrientation shown;
    bool landscape;
};

class OrientationTest : public UIManagerTest, public testing::WithParamInterface<OrientationCase> {};

// Applied before the UI is initialised, as the settings do on their first frame.
TEST_P(OrientationTest, EachChoiceShowsItsOwnOrientationAndLaysTheCanvasOutForIt)
{
    const OrientationCase& c = GetParam();
    engine::Screen& screen = engine::Screen::Ensure(world);
    screen.SetDeviceOrientation(c.device);
    std::vector<bool> heard;
    // The event is static and outlives the test, while the listener refers to a local vector, so
    // it is removed again at the end.
    UIManager::OnOrientationChange.Add(this, [&heard](bool landscape) { heard.push_back(landscape); });
    ui->ChangeOrientation(c.choice);
    EXPECT_EQ(screen.orientation(), c.shown);
    // Sideways swaps the two sides of the manager's upright default resolution.
    const engine::Vector2 expected = c.landscape ? engine::Vector2{1920.0f, 1080.0f} : engine::Vector2{1080.0f, 1920.0f};
    EXPECT_EQ(canvas->referenceResolution, expected);
    ASSERT_FALSE(heard.empty());
    // Only the last value is compared, so the event may be raised more than once for one choice.
    EXPECT_EQ(heard.back(), c.landscape);
    UIManager::OnOrientationChange.RemoveAll(this);
}

// Left and Right are run with the device held upright, which shows that a fixed choice overrides
// the device.
INSTANTIATE_TEST_SUITE_P(
    UIManager, OrientationTest,
    testing::Values(
        OrientationCase{"AutoHeldUpright", 0, engine::ScreenOrientation::Portrait, engine::ScreenOrientation::Portrait, false},
        OrientationCase{"AutoHeldSideways", 0, engine::ScreenOrientation::LandscapeRight,
                        engine::ScreenOrientation::LandscapeRight, true},
        OrientationCase{"Left", 1, engine::ScreenOrientation::Portrait, engine::ScreenOrientation::LandscapeLeft, true},
        OrientationCase{"Right", 2, engine::ScreenOrientation::Portrait, engine::ScreenOrientation::LandscapeRight, true}),
    [](const testing::TestParamInfo<OrientationCase>& info) { return std::string(info.param.name); });

TEST_F(UIManagerTest, AnUnknownOrientationIsLoggedAndChangesNothing)
{
    engine::LogCapture capture;
    // Moves the state away from its starting point first, so an unknown choice that fell back to a
    // default would be noticed. The listener is added afterwards and does not count this change.
    ui->ChangeOrientation(1);
    const engine::Vector2 before = canvas->referenceResolution;
    const engine::ScreenOrientation shown = engine::Screen::Ensure(world).orientation();
    int heard = 0;
    UIManager::OnOrientationChange.Add(this, [&heard](bool) { ++heard; });
    ui->ChangeOrientation(3);
    EXPECT_EQ(canvas->referenceResolution, before);
    EXPECT_EQ(engine::Screen::Ensure(world).orientation(), shown);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(capture.Count("UIManager: no orientation 3"), 1);
    UIManager::OnOrientationChange.RemoveAll(this);
}

TEST_F(UIManagerTest, TheLayoutTurnsWithTheDeviceUnderAutomaticRotation)
{
    ui->ChangeOrientation(0);
    engine::Screen& screen = engine::Screen::Ensure(world);
    // The choice is made once; after that, turning the device is enough to change the layout, with
    // no new call to the manager and no frame stepped.
    screen.SetDeviceOrientation(engine::ScreenOrientation::Portrait);
    EXPECT_EQ(canvas->referenceResolution, (engine::Vector2{1080.0f, 1920.0f}));
    screen.SetDeviceOrientation(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(canvas->referenceResolution, (engine::Vector2{1920.0f, 1080.0f}));
}

} // namespace

/*
 * Checks how Screen takes orientation and resolution changes, and how the canvas scale follows
 * from them. A listener on OnChanged counts the notifications, which also shows up calls that
 * change nothing. It joins after UiFixture is built, so its count starts with the test's own
 * calls.
 */
#include "UiFixture.h"

namespace engine::testing_ui {
namespace {

// Listens only while enabled; without the removal, Screen would keep a callback to a component
// that is switched off.
class ChangeCounter final : public Component {
public:
    int changes = 0;
    void OnEnable() override { Screen::Ensure(world()).OnChanged.Add(this, &ChangeCounter::Changed); }
    void OnDisable() override { Screen::Ensure(world()).OnChanged.Remove(this, &ChangeCounter::Changed); }
    void Changed() { ++changes; }
};

class ScreenTest : public UiFixture {
protected:
    ChangeCounter* counter = world.CreateGameObject("listener")->AddComponent<ChangeCounter>();
};

TEST_F(ScreenTest, TurningBetweenPortraitAndLandscapeSwapsTheSidesAndNotifies)
{
    screen.SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(screen.width(), 1080);
    EXPECT_EQ(screen.height(), 1920);
    EXPECT_FALSE(screen.isLandscape());
    screen.SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(screen.width(), 1920);
    screen.SetOrientation(ScreenOrientation::LandscapeLeft); // same sides, still a change
    EXPECT_EQ(screen.width(), 1920);
    screen.SetOrientation(ScreenOrientation::LandscapeLeft); // no change
    screen.SetResolution(1280, 720);
    screen.SetResolution(1280, 720);
    // Portrait, LandscapeRight, LandscapeLeft and 1280 x 720 count once each; the two repeats do
    // not.
    EXPECT_EQ(counter->changes, 4);
}

TEST_F(ScreenTest, AutoRotationFollowsTheDeviceWithinTheAllowedOrientations)
{
    screen.SetDeviceOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(screen.orientation(), ScreenOrientation::LandscapeLeft); // fixed orientation ignores the device
    // The device was last reported upright, so with portrait ruled out the switch to AutoRotation
    // has to keep the landscape side and send no notification.
    screen.autorotateToPortrait = false;
    screen.SetOrientation(ScreenOrientation::AutoRotation);
    EXPECT_EQ(screen.requestedOrientation(), ScreenOrientation::AutoRotation);
    EXPECT_EQ(screen.orientation(), ScreenOrientation::LandscapeLeft);
    screen.SetDeviceOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(screen.orientation(), ScreenOrientation::LandscapeRight);
    screen.autorotateToPortrait = true;
    screen.SetDeviceOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(screen.orientation(), ScreenOrientation::Portrait);
    EXPECT_LT(screen.width(), screen.height());
    // One for the turn to LandscapeRight and one for the turn to Portrait.
    EXPECT_EQ(counter->changes, 2);
}

TEST_F(ScreenTest, CanvasScaleFollowsTheScreenAndTheMatchSetting)
{
    struct Case {
        int width, height;
        float match;
        CanvasScaleMode mode;
        float scale;
    };
    // A match of 0 takes width / 1920 and 1 takes height / 1080. For 3840 x 540 at 0.5, the base 2
    // logs are 1 and -1, their mean is 0 and the scale 1, where a plain mean would give 1.25.
    const Case cases[] = {
        {1920, 1080, 0.0f, CanvasScaleMode::ScaleWithScreenSize, 1.0f},
        {960, 540, 0.0f, CanvasScaleMode::ScaleWithScreenSize, 0.5f},
        {1920, 540, 0.0f, CanvasScaleMode::ScaleWithScreenSize, 1.0f},
        {1920, 540, 1.0f, CanvasScaleMode::ScaleWithScreenSize, 0.5f},
        {3840, 540, 0.5f, CanvasScaleMode::ScaleWithScreenSize, 1.0f}, // log blend of 2 and 0.5
        {960, 540, 0.0f, CanvasScaleMode::ConstantPixelSize, 1.5f},
    };
    canvas->constantScaleFactor = 1.5f;
    for (const Case& c : cases) {
        screen.SetResolution(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        canvas->scaleMode = c.mode;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.width << "x" << c.height << " match " << c.match;
        // Units times scale must give the pixels back: 960 pixels are 1920 units at 0.5 and 640
        // units at 1.5.
        EXPECT_FLOAT_EQ(canvas->rectTransform().size().x * c.scale, float(c.width));
    }
}

TEST_F(ScreenTest, ResolutionBelowOnePixelIsRaisedToOne)
{
    screen.SetResolution(0, -5);
    EXPECT_EQ(screen.width(), 1);
    EXPECT_EQ(screen.height(), 1);
}

} // namespace
} // namespace engine::testing_ui

#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"

namespace engine::testing_ui {
namespace {

class HitTestingTest : public UiFixture {};

// A 200 x 100 widget 20 units in from the top-right corner and a stretched left half.
// With the canvas matching the width, a unit is screen width / 1920 pixels.
TEST_F(HitTestingTest, AnchoredAndStretchedWidgetsAreHitAtEveryScreenSizeAndOrientation)
{
    AddWidget("corner", {1, 1}, {-20, -20}, {200, 100});
    RectTransform* half = AddWidget("half", {0, 0}, {}, {});
    half->anchorMax = {0.5f, 1.0f};

    struct Case {
        int width, height;
        ScreenOrientation orientation;
        Vector2 point;
        const char* expected;
    };
    const Case cases[] = {
        // 1920 x 1080, scale 1: corner covers x 1700..1900, y 960..1060.
        {1920, 1080, ScreenOrientation::LandscapeLeft, {1800, 1010}, "corner"},
        {1920, 1080, ScreenOrientation::LandscapeLeft, {1699, 1010}, "none"},
        {1920, 1080, ScreenOrientation::LandscapeLeft, {1800, 1061}, "none"},
        {1920, 1080, ScreenOrientation::LandscapeLeft, {959, 10}, "half"},
        {1920, 1080, ScreenOrientation::LandscapeLeft, {961, 10}, "none"},
        // 960 x 540, scale 0.5: corner covers x 850..950, y 480..530.
        {960, 540, ScreenOrientation::LandscapeRight, {851, 481}, "corner"},
        {960, 540, ScreenOrientation::LandscapeRight, {849, 500}, "none"},
        {960, 540, ScreenOrientation::LandscapeRight, {900, 479}, "none"},
        {960, 540, ScreenOrientation::LandscapeRight, {479, 530}, "half"},
        // Turned to portrait the panel becomes 1080 x 1920, scale 0.5625: the canvas is
        // 1920 x 3413.3 units and the corner covers x 956.25..1068.75, y 1852.5..1908.75.
        {1920, 1080, ScreenOrientation::Portrait, {1000, 1880}, "corner"},
        {1920, 1080, ScreenOrientation::Portrait, {950, 1880}, "none"},
        {1920, 1080, ScreenOrientation::Portrait, {1000, 1845}, "none"},
        {1920, 1080, ScreenOrientation::Portrait, {1000, 1910}, "none"},
        {1920, 1080, ScreenOrientation::Portrait, {539, 1900}, "half"},
        {1920, 1080, ScreenOrientation::Portrait, {541, 1900}, "none"},
        // 960 x 540 in portrait: 540 x 960, scale 0.28125; corner x 478.1..534.4, y 926.25..954.4.
        {960, 540, ScreenOrientation::Portrait, {500, 940}, "corner"},
        {960, 540, ScreenOrientation::Portrait, {500, 920}, "none"},
        {960, 540, ScreenOrientation::Portrait, {470, 940}, "none"},
    };
    for (const Case& c : cases) {
        screen.SetOrientation(ScreenOrientation::LandscapeLeft);
        screen.SetResolution(c.width, c.height);
        screen.SetOrientation(c.orientation);
        EXPECT_EQ(HitName(c.point), c.expected)
            << c.width << "x" << c.height << " orientation " << int(c.orientation) << " at " << c.point.x << ","
            << c.point.y;
    }
}

TEST_F(HitTestingTest, RotationScaleAndParentsCarryThroughToTheHit)
{
    // A 400 x 40 bar turned a quarter round about its centre stands 40 wide and 400 tall.
    RectTransform* bar = AddWidget("bar", {0.5f, 0.5f}, {}, {400, 40});
    bar->rotation = 90.0f;
    EXPECT_EQ(HitName({960, 540 + 190}), "bar");
    EXPECT_EQ(HitName({960 + 100, 540}), "none");

    // A child pinned to its parent's bottom-left corner, inside a parent scaled twice.
    RectTransform* panel = AddWidget("panel", {0, 0}, {100, 100}, {300, 300});
    panel->scale = {2, 2};
    panel->GetComponent<Image>()->raycastTarget = false;
    AddWidget("child", &panel->gameObject(), {0, 0}, {10, 10}, {50, 50});
    // The child spans 10..60 of the panel, i.e. 100 + 20 .. 100 + 120 on the canvas.
    EXPECT_EQ(HitName({125, 125}), "child");
    EXPECT_EQ(HitName({215, 215}), "child");
    EXPECT_EQ(HitName({225, 225}), "none");
}

TEST_F(HitTestingTest, TopmostWidgetTakesThePointer)
{
    AddWidget("back", {0.5f, 0.5f}, {}, {400, 400});
    RectTransform* front = AddWidget("front", {0.5f, 0.5f}, {}, {100, 100});
    EXPECT_EQ(HitName({960, 540}), "front");
    EXPECT_EQ(HitName({960 + 150, 540}), "back");

    // A later canvas of equal order is on top; an earlier one of higher order is on top of both.
    Canvas* overlay = AddCanvas("Overlay", 0);
    AddWidget("overlay", &overlay->gameObject(), {0.5f, 0.5f}, {}, {50, 50});
    world.Step(kFrame);
    EXPECT_EQ(HitName({960, 540}), "overlay");
    Canvas* popup = AddCanvas("Popup", 5);
    RectTransform* modal = AddWidget("modal", &popup->gameObject(), {0.5f, 0.5f}, {}, {20, 20});
    world.Step(kFrame);
    EXPECT_EQ(HitName({960, 540}), "modal");

    // Hidden, non-target and non-blocking widgets let the pointer through.
    modal->gameObject().SetActive(false);
    EXPECT_EQ(HitName({960, 540}), "overlay");
    overlay->gameObject().SetActive(false);
    EXPECT_EQ(HitName({960, 540}), "front");
    front->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitName({960, 540}), "back");
    front->GetComponent<Image>()->raycastTarget = true;
    front->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitName({960, 540}), "back");
}

TEST_F(HitTestingTest, CanvasLoadedWithoutARectangleGetsOneAndItsWidgetsWork)
{
    world.BeginBuild(); // as a scene or template is built
    GameObject* root = world.CreateGameObject("Loaded");
    auto* loaded = root->AddComponent<Canvas>();
    loaded->referenceResolution = {1920, 1080};
    loaded->sortingOrder = 1;
    GameObject* child = world.CreateGameObject("child");
    child->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    child->AddComponent<Image>();
    child->transform().SetParent(&root->transform(), false);
    world.EndBuild();
    ASSERT_NE(root->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(HitName({960, 540}), "child");
}

} // namespace
} // namespace engine::testing_ui

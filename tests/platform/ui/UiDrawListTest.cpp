/*
 * Builds draw lists from small widget trees and checks the commands that come out: their order,
 * shape, colour and text. A command names a run of points in an array shared by the whole list,
 * and most shape checks reduce that run to an area, which tells widgets of different sizes apart.
 * The tests change widgets and build again, with the world stepped only where input or canvas
 * set-up is involved.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

#include <cmath>

namespace engine::testing_ui {
namespace {

class UiDrawListTest : public UiFixture {
protected:
    UiDrawList list;

    // Area of a command's fan, in square pixels.
    double Area(const UiDrawCommand& command) const
    {
        // Shoelace formula: the cross products of neighbouring corners add up to twice the signed
        // area. The modulo closes the outline from the last point back to the first, and the
        // absolute value makes the winding direction irrelevant.
        double twice = 0.0;
        for (int i = 0; i < command.pointCount; ++i) {
            const Vector2 a = list.points()[command.firstPoint + i].position;
            const Vector2 b = list.points()[command.firstPoint + (i + 1) % command.pointCount].position;
            twice += double(a.x) * b.y - double(b.x) * a.y;
        }
        return std::abs(twice) / 2.0;
    }
    // Rebuilds the list and returns its last command, the one drawn on top. At least one command
    // must come out, as back() on an empty list is undefined. Use the reference before the next
    // build, which refills the list.
    const UiDrawCommand& Build()
    {
        list.Build(events);
        return list.commands().back();
    }
};

TEST_F(UiDrawListTest, ImagesFollowTheCanvasScaleAndTheirFill)
{
    screen.SetResolution(960, 540); // half scale: a 200 x 100 image is 100 x 50 pixels
    Image* image = AddWidget("bar", {0, 0}, {100, 100}, {200, 100})->GetComponent<Image>();
    EXPECT_NEAR(Area(Build()), 5000.0, 1e-2);
    // The image is 100 units from the canvas corner, which half scale turns into 50 pixels.
    EXPECT_EQ(list.commands().back().corners[0], Vector2(50, 50));

    image->type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f},  {FillMethod::Horizontal, 1, true, 0.6f},
        {FillMethod::Vertical, 0, true, 0.5f},     {FillMethod::Radial360, 0, true, 0.125f},
        {FillMethod::Radial360, 2, false, 0.75f},  {FillMethod::Radial360, 1, true, 0.5f},
        {FillMethod::Radial180, 0, true, 0.5f},    {FillMethod::Radial180, 3, false, 1.0f},
        {FillMethod::Radial90, 0, true, 0.5f},     {FillMethod::Radial90, 2, false, 0.5f},
    };
    // Each case sets all four fill fields, so nothing carries over from the one before. An amount
    // of 0.125, for example, expects 625 of the 5000 square pixels.
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        // The fill shows its share of the area (exact for these sweeps, which end on a
        // side's middle, a diagonal or a corner).
        EXPECT_NEAR(Area(Build()), 5000.0 * c.amount, 1e-1) << int(c.method) << " " << c.origin;
    }
    image->fillAmount = 0.0f;
    // Calls the list directly, because the Build helper would take the last command of an empty
    // list.
    list.Build(events);
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(UiDrawListTest, HorizontalFillFromTheRightKeepsTheRightEnd)
{
    Image* image = AddWidget("bar", {0, 0}, {0, 0}, {100, 10})->GetComponent<Image>();
    image->type = ImageType::Filled;
    // Origin 1 fills from the right, so 30% of a 100 pixel bar covers x 70 to 100. The fill method
    // keeps its default, which has to be horizontal for this range.
    image->fillOrigin = 1;
    image->fillAmount = 0.3f;
    const UiDrawCommand& command = Build();
    // Both start values lie outside the screen on the wrong side, so the first point replaces
    // them.
    float minX = 1e9f;
    float maxX = -1e9f;
    for (int i = 0; i < command.pointCount; ++i) {
        minX = std::min(minX, list.points()[command.firstPoint + i].position.x);
        maxX = std::max(maxX, list.points()[command.firstPoint + i].position.x);
    }
    EXPECT_NEAR(minX, 70.0f, 1e-3f);
    EXPECT_NEAR(maxX, 100.0f, 1e-3f);
}

TEST_F(UiDrawListTest, DrawsInOrderAndLeavesOutWhatCannotBeSeen)
{
    // Each widget has its own size, so the areas below show which widget a command belongs to and
    // in what order they came.
    RectTransform* back = AddWidget("back", {0.5f, 0.5f}, {}, {400, 400});
    AddWidget("front", {0.5f, 0.5f}, {}, {100, 100});
    RectTransform* hidden = AddWidget("hidden", {0.5f, 0.5f}, {}, {10, 10});
    hidden->gameObject().SetActive(false);
    RectTransform* clear = AddWidget("clear", {0.5f, 0.5f}, {}, {10, 10});
    clear->GetComponent<Image>()->color.a = 0.0f;
    // Sorting order 3 puts this canvas above the fixture's, which has 0, so its popup must come
    // last.
    Canvas* top = AddCanvas("Top", 3);
    AddWidget("popup", &top->gameObject(), {0.5f, 0.5f}, {}, {50, 50});
    world.Step(kFrame);
    list.Build(events);
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_NEAR(Area(list.commands()[0]), 400.0 * 400.0, 1.0);
    EXPECT_NEAR(Area(list.commands()[1]), 100.0 * 100.0, 1.0);
    EXPECT_NEAR(Area(list.commands()[2]), 50.0 * 50.0, 1.0);

    back->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    list.Build(events);
    EXPECT_EQ(list.commands()[0].color.a, 0.5f);
    EXPECT_EQ(list.commands()[1].color.a, 1.0f); // "front" is not under the group
}

TEST_F(UiDrawListTest, FadedGroupHidesItsTreeExceptWhatIgnoresIt)
{
    RectTransform* panel = AddWidget("panel", {0.5f, 0.5f}, {}, {400, 400});
    // Alpha 0 removes the panel's own image and "faded" below it. "own" ignores the groups above
    // it and keeps its 0.8, where multiplying by the panel's 0 would hide it as well.
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
    AddWidget("faded", &panel->gameObject(), {0.5f, 0.5f}, {}, {100, 100});
    RectTransform* own = AddWidget("own", &panel->gameObject(), {0.5f, 0.5f}, {}, {20, 20});
    auto* ownGroup = own->gameObject().AddComponent<CanvasGroup>();
    ownGroup->ignoreParentGroups = true;
    ownGroup->alpha = 0.8f;
    list.Build(events);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_FLOAT_EQ(list.commands()[0].color.a, 0.8f);
    EXPECT_NEAR(Area(list.commands()[0]), 20.0 * 20.0, 1e-2);
}

TEST_F(UiDrawListTest, TextsCarryTheirStringAndPixelSize)
{
    screen.SetResolution(960, 540);
    RectTransform* label = AddWidget("label", {0.5f, 0.5f}, {}, {300, 60});
    world.Destroy(label->GetComponent<Image>()); // one graphic per widget
    Text* text = label->gameObject().AddComponent<Text>();
    text->text = "Netcoin 120";
    text->fontSize = 32.0f;
    text->alignment = TextAnchor::MiddleCenter;
    const UiDrawCommand& command = Build();
    EXPECT_EQ(command.kind, UiDrawKind::Text);
    EXPECT_EQ(*command.text, "Netcoin 120");
    // Font size follows the canvas scale: 32 units at half scale are 16 pixels.
    EXPECT_EQ(command.fontPixels, 16.0f);
    EXPECT_EQ(command.alignment, TextAnchor::MiddleCenter);
}

TEST_F(UiDrawListTest, PressedAndDisabledButtonsAreTinted)
{
    RectTransform* rect = AddWidget("button", {0.5f, 0.5f}, {}, {200, 100});
    auto* button = rect->gameObject().AddComponent<Button>();
    EXPECT_EQ(Build().color, Color::white());
    // The middle of the 1920 x 1080 screen, where the button is centred.
    Press({960, 540});
    EXPECT_LT(Build().color.r, 1.0f);
    // The finger lifts before the button is disabled, so the last check sees the disabled tint and
    // not the pressed one.
    Lift();
    button->interactable = false;
    EXPECT_LT(Build().color.a, 1.0f);
}

TEST_F(UiDrawListTest, OpenDropdownDrawsItsRowsOverTheCanvas)
{
    RectTransform* rect = AddWidget("dropdown", {0.5f, 0.5f}, {}, {300, 50});
    auto* dropdown = rect->gameObject().AddComponent<Dropdown>();
    dropdown->AddOptions({"Portrait", "Landscape"});
    // Created after the dropdown and so drawn after it. The open rows still have to come later
    // than this widget.
    AddWidget("later", {0, 0}, {}, {10, 10});
    dropdown->Show();
    list.Build(events);
    ASSERT_EQ(list.commands().size(), 2u + 4u); // two widgets, then a background and a label per row
    // Commands 0 and 1 are the widgets, 2 and 3 the first row, 4 and 5 the second row's background
    // and label.
    EXPECT_EQ(*list.commands()[5].text, "Landscape");
    // The 300 x 50 dropdown is centred on (960, 540), so its left edge is at 810 and its bottom at
    // 515. Rows are 40 high, which puts the second row's top at 475.
    EXPECT_EQ(list.commands()[4].corners[1], Vector2(810, 515 - 40)); // second row's top-left
}

TEST_F(UiDrawListTest, RebuildingEveryFrameKeepsItsBuffers)
{
    for (int i = 0; i < 20; ++i)
        AddWidget("w", {0, 0}, {float(i) * 10, 0}, {10, 10});
    list.Build(events);
    // The first build grows the buffers to the size this tree needs. A later reallocation would
    // normally move the data, so equal addresses show that the storage is reused.
    const UiDrawCommand* commands = list.commands().data();
    const UiDrawPoint* points = list.points().data();
    for (int frame = 0; frame < 10; ++frame)
        list.Build(events);
    EXPECT_EQ(list.commands().data(), commands);
    EXPECT_EQ(list.points().data(), points);
}

} // namespace
} // namespace engine::testing_ui

/*
 * Checks SetScreenPosition from both sides: under turned and scaled parents a widget ends with its
 * pivot at the asked pixel, and a widget that cannot be placed gets false. A successful move
 * leaves anchorMin as it was, so layout set up through the anchors survives it.
 */
#include "UiFixture.h"

namespace engine::testing_ui {
namespace {

class RectTransformTest : public UiFixture {};

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// At 960 x 540 a canvas unit is half a pixel; the panel is turned and scaled, so only the
// full chain of parents puts the child's pivot where asked.
TEST_F(RectTransformTest, AWidgetMovedToAScreenPointShowsItsPivotThereUnderTurnedAndScaledParents)
{
    screen.SetResolution(960, 540);
    RectTransform* panel = AddWidget("panel", {1, 0}, {-300, 200}, {400, 300});
    panel->rotation = 30.0f;
    panel->scale = {2.0f, 0.5f};
    RectTransform* child = AddWidget("child", &panel->gameObject(), {0.25f, 0.75f}, {10, 10}, {50, 50});
    RectTransform* stretched = AddWidget("stretched", &panel->gameObject(), {0, 0}, {}, {});
    stretched->anchorMax = {1, 1};
    stretched->pivot = {0.2f, 0.9f};

    // The panel goes last, so its children are moved while it still stands where it was set up.
    for (RectTransform* widget : {child, stretched, panel}) {
        const Vector2 anchorsBefore = widget->anchorMin;
        ASSERT_TRUE(widget->SetScreenPosition({123.5f, 456.25f})) << widget->name();
        ExpectNear(widget->screenPosition(), {123.5f, 456.25f});
        EXPECT_EQ(widget->anchorMin, anchorsBefore);
    }
}

TEST_F(RectTransformTest, ACanvasRootAndADegenerateParentRefuseToMove)
{
    EXPECT_FALSE(canvas->rectTransform().SetScreenPosition({10, 10}));

    RectTransform* flat = AddWidget("flat", {0.5f, 0.5f}, {}, {100, 100});
    flat->scale = {0.0f, 1.0f};
    // A parent scale of 0 across puts every child point on one vertical line, so no offset can
    // bring the pivot to x 10; the call must fail and leave {7, 8} alone.
    RectTransform* child = AddWidget("child", &flat->gameObject(), {0.5f, 0.5f}, {7, 8}, {10, 10});
    EXPECT_FALSE(child->SetScreenPosition({10, 10}));
    EXPECT_EQ(child->anchoredPosition, Vector2(7, 8));
}

} // namespace
} // namespace engine::testing_ui

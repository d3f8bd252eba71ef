/*
 * Checks how nested canvas groups set the opacity, the usability and the pointer hits of the
 * widgets below them. A panel and an item centred on it each carry a group, and the item also has
 * a toggle. The tests change the groups, then ask the widgets for their effective state or send
 * scripted touches through the world and its event system.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"

namespace engine::testing_ui {
namespace {

// A panel with a group, a toggle inside it with a group of its own.
class CanvasGroupTest : public UiFixture {
protected:
    // These initialisers run in the order they are declared, so the panel must stay above the item
    // that becomes its child.
    RectTransform* panel = AddWidget("panel", {0.5f, 0.5f}, {}, {400, 400});
    RectTransform* item = AddWidget("item", &panel->gameObject(), {0.5f, 0.5f}, {}, {100, 100});
    CanvasGroup* outer = panel->gameObject().AddComponent<CanvasGroup>();
    CanvasGroup* inner = item->gameObject().AddComponent<CanvasGroup>();
    Toggle* toggle = item->gameObject().AddComponent<Toggle>();
};

TEST_F(CanvasGroupTest, GroupsCombineDownTheTree)
{
    // The first seven fields are the settings of the two groups; the last three are the results
    // expected at the item.
    struct Case {
        float outerAlpha, innerAlpha;
        bool outerInteractable, innerInteractable, outerBlocks, innerIgnoresParents, outerEnabled;
        float alpha;
        bool interactable;
        const char* hit;
    };
    const Case cases[] = {
        {0.5f, 0.5f, true, true, true, false, true, 0.25f, true, "item"},
        {0.5f, 1.0f, false, true, true, false, true, 0.5f, false, "item"},
        {0.5f, 1.0f, false, true, true, true, true, 1.0f, true, "item"},  // inner ignores the panel's group
        {1.0f, 1.0f, true, false, true, false, true, 1.0f, false, "item"},
        {1.0f, 1.0f, true, true, false, false, true, 1.0f, true, "none"}, // panel and item let pointers through
        {1.0f, 1.0f, true, true, false, true, true, 1.0f, true, "item"},
        {0.2f, 1.0f, false, true, false, false, false, 1.0f, true, "item"}, // a disabled group counts for nothing
    };
    for (const Case& c : cases) {
        // Each round sets again whatever the rows vary, so no row depends on the one before. In
        // the first, 0.5 times 0.5 gives 0.25.
        outer->alpha = c.outerAlpha;
        inner->alpha = c.innerAlpha;
        outer->interactable = c.outerInteractable;
        inner->interactable = c.innerInteractable;
        outer->blocksRaycasts = c.outerBlocks;
        inner->ignoreParentGroups = c.innerIgnoresParents;
        outer->SetEnabled(c.outerEnabled);
        EXPECT_FLOAT_EQ(item->GetComponent<Image>()->EffectiveAlpha(), c.alpha);
        EXPECT_EQ(toggle->IsInteractable(), c.interactable);
        // The point is the centre of a 1920 by 1080 screen, where panel and item overlap, so
        // either could be hit.
        EXPECT_EQ(HitName({960, 540}), c.hit);
    }
}

TEST_F(CanvasGroupTest, NotInteractableGroupKeepsTheToggleAsItIs)
{
    outer->interactable = false;
    Tap({960, 540});
    // The toggle starts on. The first tap must leave it so, and the same tap turns it off once the
    // group allows it.
    EXPECT_TRUE(toggle->isOn());
    outer->interactable = true;
    Tap({960, 540});
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(CanvasGroupTest, EventSystemKnowsWhichFingersAreOnWidgets)
{
    script.TouchDown(1, {960, 540});
    script.TouchDown(2, {100, 100}); // on no widget
    // The panel spans x 760 to 1160 and the item 910 to 1010, so x 1110 is on the panel alone. A
    // widget without a handler still counts as being under the finger.
    script.TouchDown(3, {960 + 150, 540}); // on the panel, which handles nothing
    world.Step(kFrame);
    EXPECT_TRUE(events.IsPointerOverWidget(1));
    EXPECT_FALSE(events.IsPointerOverWidget(2));
    EXPECT_TRUE(events.IsPointerOverWidget(3));
    script.TouchUp(1);
    world.Step(kFrame);
    EXPECT_FALSE(events.IsPointerOverWidget(1));
}

} // namespace
} // namespace engine::testing_ui

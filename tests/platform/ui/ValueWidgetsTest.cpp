/*
 * Drives sliders, toggles and dropdowns both by touch and from code, and compares what they
 * announce with what they hold. Each fixture puts a log component on the widget's own object and
 * adds it as a listener, so the log gives the number and the order of notifications. Touch
 * positions are worked out from the widget's place on the 1920 x 1080 canvas, where one unit is
 * one pixel.
 */
#include "UiFixture.h"

#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <vector>

namespace engine::testing_ui {
namespace {

// Collects the values a widget announces.
class ValueLog final : public Component {
public:
    std::vector<float> floats;
    std::vector<int> ints;
    std::vector<bool> bools;
    // Keeps the arguments whole, so a test can check their type as well as their value.
    std::vector<CallArgument> designerArguments;
    void OnFloat(float v) { floats.push_back(v); }
    void OnInt(int v) { ints.push_back(v); }
    void OnBool(bool v) { bools.push_back(v); }
    void OnDesignerCall(const CallArgument& argument) { designerArguments.push_back(argument); }
};

class SliderTest : public UiFixture {
protected:
    // 1000 units wide from x 460 to 1460, 0 to 10.
    RectTransform* rect = AddWidget("slider", {0.5f, 0.5f}, {}, {1000, 40});
    Slider* slider = rect->gameObject().AddComponent<Slider>();
    ValueLog* log = rect->gameObject().AddComponent<ValueLog>();
    SliderTest()
    {
        // The range is set before the listener is added, so nothing from the set-up gets into the
        // log.
        slider->maxValue = 10.0f;
        slider->onValueChanged.AddListener(log, &ValueLog::OnFloat);
    }
};

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheBarAndNotify)
{
    // 250 of the bar's 1000 units on a range of 0 to 10 is 2.5.
    Press({460 + 250, 540});
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    MoveTo({460 + 800, 560});
    // The drag goes on outside the bar, which ends at x 1460, and the value stops at 10. Lifting
    // the finger adds no further entry.
    MoveTo({2000, 560}); // past the end
    Lift();
    EXPECT_EQ(log->floats, (std::vector<float>{2.5f, 8.0f, 10.0f}));
}

TEST_F(SliderTest, SetValueFromCodeNotifiesOnlyOnChangeAndWithoutNotifyStaysSilent)
{
    slider->SetValue(4.0f);
    // Repeating the value is no change and so logs nothing. The clamped -3 is a change from 4 to 0
    // and does.
    slider->SetValue(4.0f);
    slider->SetValue(-3.0f); // clamped to 0
    slider->SetValueWithoutNotify(7.0f);
    EXPECT_FLOAT_EQ(slider->value(), 7.0f);
    slider->SetValueWithoutNotify(70.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(log->floats, (std::vector<float>{4.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f);
}

TEST_F(SliderTest, WholeNumbersRoundHalfToEven)
{
    slider->wholeNumbers = true;
    struct Case {
        float set, expected;
    };
    // 2.5 and 3.5 are the ties: both go to the even neighbour, 2 and 4, where rounding half up
    // would give 3 and 4. The other two cases round the same way under either rule.
    for (const Case c : {Case{2.4f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{9.7f, 10}}) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << c.set;
    }
}

TEST_F(SliderTest, DesignerCallWithoutArgumentReceivesTheNewValue)
{
    // The first call is added with an empty argument and receives the slider's new value as a
    // float. The second has its own argument, an int 7, which is passed on unchanged.
    slider->onValueChanged.designerCalls().AddCall(CallbackList::Operation::Bind(log, &ValueLog::OnDesignerCall), {});
    slider->onValueChanged.designerCalls().AddCall(CallbackList::Operation::Bind(log, &ValueLog::OnDesignerCall), CallArgument{7});
    slider->SetValue(3.0f);
    ASSERT_EQ(log->designerArguments.size(), 2u);
    EXPECT_EQ(std::get<float>(log->designerArguments[0]), 3.0f);
    EXPECT_EQ(std::get<int>(log->designerArguments[1]), 7);
}

TEST_F(SliderTest, NotInteractableIgnoresPointersButNotCode)
{
    slider->interactable = false;
    // The middle of the bar would give 5 if the tap were accepted. The same 5 is then set from
    // code and does arrive.
    Tap({460 + 500, 540});
    EXPECT_EQ(slider->value(), 0.0f);
    slider->SetValue(5.0f);
    EXPECT_EQ(slider->value(), 5.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInEachDirection)
{
    RectTransform* fill = AddWidget("fill", &rect->gameObject(), {0, 0}, {}, {});
    RectTransform* knob = AddWidget("knob", &rect->gameObject(), {0, 0}, {}, {20, 20});
    // The two children let pointers through, so the press at the end of the test reaches the
    // slider's own image.
    fill->GetComponent<Image>()->raycastTarget = knob->GetComponent<Image>()->raycastTarget = false;
    slider->fillRect = fill;
    slider->handleRect = knob;
    slider->SetValue(2.5f);
    // 2.5 of 10 is a quarter of the bar: the fill ends there and the knob is pinned there.
    EXPECT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_EQ(knob->anchorMin.x, 0.25f);

    slider->direction = SliderDirection::RightToLeft;
    // Right to left, the fill grows from the other end, so a value of 2 covers 0.8 to 1. The value
    // is set again after the change of direction, and the check reads the layout after that call.
    slider->SetValue(2.0f);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0.8f);
    EXPECT_EQ(fill->anchorMax.x, 1.0f);
    Press({460 + 100, 540}); // 10% from the left is 90% of a right-to-left slider
    EXPECT_FLOAT_EQ(slider->value(), 9.0f);
}

class ToggleTest : public UiFixture {
protected:
    RectTransform* rect = AddWidget("toggle", {0.5f, 0.5f}, {}, {60, 60});
    Toggle* toggle = rect->gameObject().AddComponent<Toggle>();
    ValueLog* log = rect->gameObject().AddComponent<ValueLog>();
    // A child lying over the middle of the toggle, which is also the point the taps use.
    RectTransform* check = AddWidget("check", &rect->gameObject(), {0.5f, 0.5f}, {}, {40, 40});
    ToggleTest()
    {
        toggle->graphic = check->GetComponent<Image>();
        toggle->onValueChanged.AddListener(log, &ValueLog::OnBool);
    }
};

TEST_F(ToggleTest, TapFlipsAndNotifiesAndTheCheckMarkFollows)
{
    Tap({960, 540});
    Tap({960, 540});
    // The first tap reports false, so a new toggle starts switched on.
    EXPECT_EQ(log->bools, (std::vector<bool>{false, true}));
    toggle->SetIsOnWithoutNotify(false);
    // The silent setter still updates the check mark; only the listeners are left out. Setting the
    // same state again afterwards adds no third entry.
    EXPECT_FALSE(check->GetComponent<Image>()->enabled());
    toggle->SetIsOn(false);
    EXPECT_EQ(log->bools.size(), 2u);
}

class DropdownTest : public UiFixture {
protected:
    // 300 x 50 centred: x 810..1110, y 515..565; options below, 40 each from y 515 down.
    RectTransform* rect = AddWidget("dropdown", {0.5f, 0.5f}, {}, {300, 50});
    Dropdown* dropdown = rect->gameObject().AddComponent<Dropdown>();
    ValueLog* log = rect->gameObject().AddComponent<ValueLog>();
    RectTransform* caption = AddWidget("caption", &rect->gameObject(), {0.5f, 0.5f}, {}, {280, 40});
    DropdownTest()
    {
        caption->gameObject().AddComponent<Text>();
        // The caption covers most of the dropdown, so its image must not catch the taps meant for
        // the dropdown.
        caption->GetComponent<Image>()->raycastTarget = false;
        dropdown->captionText = caption->GetComponent<Text>();
        dropdown->AddOptions({"Low", "Medium", "High"});
        dropdown->onValueChanged.AddListener(log, &ValueLog::OnInt);
    }
    const std::string& CaptionText() const { return caption->GetComponent<Text>()->text; }
};

TEST_F(DropdownTest, TapOpensTheListAndATapOnAnOptionChoosesIt)
{
    EXPECT_EQ(CaptionText(), "Low");
    Tap({960, 540});
    ASSERT_TRUE(dropdown->expanded());
    // 100 units below the list's top edge at 515, with rows 40 high, is 2.5 rows down and so in
    // the third row, index 2.
    EXPECT_EQ(dropdown->OptionAt({960, 515 - 100}), 2);
    Tap({960, 515 - 100});
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(CaptionText(), "High");
    EXPECT_EQ(log->ints, (std::vector<int>{2}));
}

TEST_F(DropdownTest, OpenListTakesEveryPointerAndATapOutsideClosesIt)
{
    RectTransform* other = AddWidget("other", {0, 0}, {}, {100, 100});
    auto* otherDropdown = other->gameObject().AddComponent<Dropdown>();
    otherDropdown->AddOptions({"a"});
    Tap({960, 540});
    // This point lies on the other dropdown, which would open if the tap got past the open list.
    Tap({50, 50}); // on another widget: closes this list, opens nothing
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_FALSE(otherDropdown->expanded());
    Tap({960, 515 - 200}); // where a fourth option would be: the list is shut anyway
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(log->ints.empty());
}

TEST_F(DropdownTest, SetValueNotifiesOnChangeAndClampsToTheOptions)
{
    dropdown->SetValue(1);
    dropdown->SetValue(1);
    // With three options 9 is clamped to the last index, 2, which is a change from 1 and is
    // logged. The silent call after it still changes the caption.
    dropdown->SetValue(9);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(log->ints, (std::vector<int>{1, 2}));
    EXPECT_EQ(CaptionText(), "Low");
    // Without options there is no text to show, so the caption becomes empty.
    dropdown->ClearOptions();
    EXPECT_EQ(CaptionText(), "");
    Tap({960, 540});
    EXPECT_FALSE(dropdown->expanded()); // nothing to choose from
}

TEST_F(DropdownTest, DisablingAnOpenDropdownReleasesThePointers)
{
    auto* button = AddWidget("button", {0, 0}, {}, {100, 100})->gameObject().AddComponent<Toggle>();
    Tap({960, 540});
    dropdown->SetEnabled(false);
    // The toggle starts switched on, so reading it as off shows that this tap reached it. A list
    // still holding the pointers would have swallowed the tap.
    Tap({50, 50});
    EXPECT_FALSE(button->isOn());
}

} // namespace
} // namespace engine::testing_ui

/*
 * Plays scripted touches against widgets and checks which pointer events their components receive,
 * in what order and with what data, first with plain recorders and then through Button, Draggable
 * and ScrollRect. The fixtures add their widgets and components in member initialisers, which run
 * after UiFixture is built and in the order of declaration; constructor bodies then connect them.
 * A test presses, moves and lifts, with the world stepped so that events are delivered, and then
 * reads recorded events, counters or widget positions.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Draggable.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace engine::testing_ui {
namespace {

// Writes down every pointer event it gets.
class PointerRecorder final : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
public:
    // events[i] and data[i] describe the same call, as Record appends to both, so a test finds the
    // data of an event by its place in the list.
    std::vector<std::string> events;
    std::vector<PointerEventData> data;

    void OnPointerDown(const PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Record("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Record("begin-drag", e); }
    void OnDrag(const PointerEventData& e) override { Record("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Record("end-drag", e); }

private:
    void Record(const char* what, const PointerEventData& e)
    {
        events.emplace_back(what);
        data.push_back(e);
    }
};

class Counter final : public Component {
public:
    int count = 0;
    void Count() { ++count; }
};

class PointerEventsTest : public UiFixture {
protected:
    // Covers x 860..1060 and y 440..640, so {960, 540} is its centre and {1500, 540} is well
    // outside.
    RectTransform* target = AddWidget("target", {0.5f, 0.5f}, {}, {200, 200});
    PointerRecorder* recorder = target->gameObject().AddComponent<PointerRecorder>();
    using Events = std::vector<std::string>;
};

TEST_F(PointerEventsTest, TapGivesDownUpAndClickWithPositionAndPointerId)
{
    Press({960, 540}, 4);
    EXPECT_EQ(recorder->events, (Events{"down"}));
    Lift(4);
    EXPECT_EQ(recorder->events, (Events{"down", "up", "click"}));
    EXPECT_EQ(recorder->data[0].pointerId, 4);
    EXPECT_EQ(recorder->data[0].position, Vector2(960, 540));
}

TEST_F(PointerEventsTest, LiftedOutsideGivesUpButNoClick)
{
    Press({960, 540});
    // The test makes no step of its own between move and lift, and the drag must still begin
    // before the up. The finger ends 540 pixels away, off the target, which rules out the click.
    script.TouchMove(1, {1500, 540}); // a drag, too
    Lift();
    EXPECT_EQ(recorder->events, (Events{"down", "begin-drag", "drag", "up", "end-drag"}));
}

TEST_F(PointerEventsTest, CanceledTouchGivesUpAndNoClick)
{
    Press({960, 540});
    script.TouchCancel(1);
    world.Step(kFrame);
    EXPECT_EQ(recorder->events, (Events{"down", "up"}));
}

TEST_F(PointerEventsTest, DragStartsPastTheThresholdAndItsDeltasAddUpToTheMovement)
{
    Press({960, 540});
    MoveTo({965, 540}); // under the 10 pixel threshold
    EXPECT_EQ(recorder->events, (Events{"down"}));
    MoveTo({975, 545});
    MoveTo({990, 545});
    Lift();
    // Lifted at {990, 545}, still on the target, so the click comes in spite of the drag, and
    // before end-drag.
    EXPECT_EQ(recorder->events, (Events{"down", "begin-drag", "drag", "drag", "up", "click", "end-drag"}));
    // The first drag carries the whole way from the press, 975 - 960 and 545 - 540, including the
    // 5 pixels held back under the threshold. With the second, {15, 0}, the sum is {30, 5}, the
    // full movement.
    EXPECT_EQ(recorder->data[2].delta, Vector2(15, 5));
    EXPECT_EQ(recorder->data[3].delta, Vector2(15, 0));
    EXPECT_EQ(recorder->data[3].pressPosition, Vector2(960, 540));
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestParentThatHandlesThem)
{
    RectTransform* button = AddWidget("button", {0, 0}, {100, 100}, {200, 80});
    auto* click = button->gameObject().AddComponent<Button>();
    auto* counter = button->gameObject().AddComponent<Counter>();
    click->onClick.AddListener(counter, &Counter::Count);
    AddWidget("label", &button->gameObject(), {0.5f, 0.5f}, {}, {100, 30});
    // The label is what the finger hits, and it has been given no click handler, so the count
    // below can only come from the event passing up to the button.
    ASSERT_EQ(HitName({200, 140}), "label");
    Tap({200, 140});
    EXPECT_EQ(counter->count, 1);
}

TEST_F(PointerEventsTest, EveryHandlerOnTheWidgetHearsTheEventInTheOrderOfItsComponents)
{
    auto* second = target->gameObject().AddComponent<PointerRecorder>();
    Press({960, 540});
    MoveTo({990, 540});
    Lift();
    const Events all{"down", "begin-drag", "drag", "up", "click", "end-drag"};
    EXPECT_EQ(recorder->events, all);
    EXPECT_EQ(second->events, all);
}

TEST_F(PointerEventsTest, AnEventTriggerMakesItsCallsOnPressAndOnRelease)
{
    auto* trigger = target->gameObject().AddComponent<EventTrigger>();
    auto* pressed = target->gameObject().AddComponent<Counter>();
    auto* released = target->gameObject().AddComponent<Counter>();
    trigger->onPointerDown.AddListener(pressed, &Counter::Count);
    trigger->onPointerUp.AddListener(released, &Counter::Count);
    Press({960, 540});
    EXPECT_EQ(pressed->count, 1);
    EXPECT_EQ(released->count, 0);
    MoveTo({1500, 540}); // lifted away from it: still its release
    Lift();
    EXPECT_EQ(released->count, 1);
    EXPECT_EQ(recorder->events.front(), "down"); // the recorder beside it still hears its events
}

TEST_F(PointerEventsTest, TwoFingersOnTwoWidgetsGetTheirOwnEvents)
{
    RectTransform* other = AddWidget("other", {0, 0}, {0, 0}, {100, 100});
    auto* second = other->gameObject().AddComponent<PointerRecorder>();
    script.TouchDown(1, {960, 540});
    script.TouchDown(2, {50, 50});
    world.Step(kFrame);
    script.TouchUp(2);
    world.Step(kFrame);
    EXPECT_EQ(recorder->events, (Events{"down"}));
    EXPECT_EQ(second->events, (Events{"down", "up", "click"}));
    EXPECT_EQ(second->data[0].pointerId, 2);
}

TEST_F(PointerEventsTest, PressOnAWidgetDestroyedMeanwhileEndsWithoutEventsToOthers)
{
    RectTransform* under = AddWidget("under", {0.5f, 0.5f}, {}, {400, 400});
    // Taking under out of the canvas and putting it back, then doing the same with target, leaves
    // target last among the children and so hit first. Otherwise the press would land on under and
    // the test would prove nothing.
    under->transform().SetParent(nullptr);
    under->SetParent(&canvas->rectTransform());
    target->SetParent(nullptr);
    target->SetParent(&canvas->rectTransform()); // back on top
    auto* behind = under->gameObject().AddComponent<PointerRecorder>();
    Press({960, 540});
    world.Destroy(&target->gameObject());
    world.Step(kFrame);
    ASSERT_EQ(HitName({960, 540}), "under");
    Lift();
    // The lift happens over under, but the press was not its own, so it gets neither up nor click.
    // The recorder went with target and must not be read here.
    EXPECT_TRUE(behind->events.empty());
}

// A service that counts its frame starts.
class FrameCounter final : public WorldSystem {
public:
    int frameStarts = 0;
    void FrameStart() override { ++frameStarts; }
};

// Adds a service when clicked, as a first tween or sound would.
class AddsAService final : public Component, public IPointerClickHandler {
public:
    FrameCounter* added = nullptr;
    // Runs while the world is going through its systems' frame starts, so the list grows in the
    // middle of the walk.
    void OnPointerClick(const PointerEventData&) override { added = &world().AddSystem<FrameCounter>(); }
};

TEST_F(PointerEventsTest, HandlerMayAddAServiceWhileEventsAreDelivered)
{
    RectTransform* button = AddWidget("adder", {0, 0}, {}, {100, 100});
    auto* adder = button->gameObject().AddComponent<AddsAService>();
    world.AddSystem<FrameCounter>(); // four services: the fifth makes the list grow
    script.TouchDown(1, {50, 50});
    world.Step(kFrame);
    script.TouchUp(1);
    world.Step(kFrame); // the click, inside the event system's frame start
    ASSERT_NE(adder->added, nullptr);
    // The counter added by the test itself has seen both steps by now, so a count of 1 also shows
    // that the click made a separate instance.
    EXPECT_EQ(adder->added->frameStarts, 1); // added after the event system: started this frame
    world.Step(kFrame);
    EXPECT_EQ(adder->added->frameStarts, 2);
}

class ButtonTest : public UiFixture {
protected:
    RectTransform* rect = AddWidget("button", {0.5f, 0.5f}, {}, {200, 100});
    Button* button = rect->gameObject().AddComponent<Button>();
    Counter* counter = rect->gameObject().AddComponent<Counter>();
    ButtonTest() { button->onClick.AddListener(counter, &Counter::Count); }
};

TEST_F(ButtonTest, ClickRunsListenersAddedAndRemovedAtRunTime)
{
    Tap({960, 540});
    EXPECT_EQ(counter->count, 1);
    button->onClick.RemoveListener(counter, &Counter::Count);
    Tap({960, 540});
    EXPECT_EQ(counter->count, 1);
}

TEST_F(ButtonTest, ShowsPressedWhileHeld)
{
    Press({960, 540});
    EXPECT_TRUE(button->pressed());
    Lift();
    EXPECT_FALSE(button->pressed());
}

TEST_F(ButtonTest, NotInteractableItselfOrThroughAGroupDoesNotClick)
{
    button->interactable = false;
    Tap({960, 540});
    EXPECT_EQ(counter->count, 0);

    button->interactable = true;
    // The group sits on the canvas, an ancestor of the button, and blocks the click although the
    // button's own flag is on again.
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({960, 540});
    EXPECT_EQ(counter->count, 0);

    group->interactable = true;
    Tap({960, 540});
    EXPECT_EQ(counter->count, 1);
}

TEST_F(ButtonTest, TapWhileHiddenDoesNothing)
{
    rect->gameObject().SetActive(false);
    Tap({960, 540});
    EXPECT_EQ(counter->count, 0);
}

class DragTest : public UiFixture {
protected:
    RectTransform* rect = AddWidget("handle", {0, 0}, {300, 200}, {100, 100});
    Draggable* draggable = rect->gameObject().AddComponent<Draggable>();
    Counter* counter = rect->gameObject().AddComponent<Counter>();
    DragTest() { draggable->onEndDrag.AddListener(counter, &Counter::Count); }
};

TEST_F(DragTest, DragMovesTheWidgetByThePointerDeltaInCanvasUnits)
{
    struct Case {
        int width, height;
        float unitsPerPixel;
    };
    for (const Case& c : {Case{1920, 1080, 1.0f}, Case{960, 540, 2.0f}, Case{3840, 2160, 0.5f}}) {
        screen.SetResolution(c.width, c.height);
        rect->anchoredPosition = {300, 200};
        const Vector2 start = rect->CanvasToScreen({350, 250}); // the widget's centre
        Press(start);
        MoveTo(start + Vector2{30, 0});
        MoveTo(start + Vector2{60, -40});
        Lift();
        // The whole movement of {60, -40} pixels counts, not just the part after the drag began.
        // At 960 x 540 a pixel is 2 units, which gives {300 + 120, 200 - 80} = {420, 120}; at 3840
        // x 2160 it is half a unit, which gives {330, 180}.
        EXPECT_EQ(rect->anchoredPosition, Vector2(300 + 60 * c.unitsPerPixel, 200 - 40 * c.unitsPerPixel))
            << c.width << "x" << c.height;
    }
    EXPECT_EQ(counter->count, 3);
}

TEST_F(DragTest, DragUnderARotatedParentFollowsTheFinger)
{
    RectTransform* panel = AddWidget("panel", {0.5f, 0.5f}, {}, {800, 800});
    panel->rotation = 90.0f;
    rect->SetParent(panel);
    rect->anchoredPosition = {0, 0};
    const auto centreOnScreen = [this] {
        const auto corners = rect->ScreenCorners();
        // Corners 0 and 2 are opposite each other, so their midpoint is the centre at any
        // rotation.
        return (corners[0] + corners[2]) * 0.5f;
    };
    const Vector2 before = centreOnScreen();
    Press(before);
    MoveTo(before + Vector2{50, 0});
    Lift();
    const Vector2 after = centreOnScreen();
    // With the panel turned a quarter round, a finger going right moves the widget along the
    // panel's y axis, so the pointer delta has to be brought into the parent's axes before it
    // changes anchoredPosition.
    EXPECT_NEAR(after.x - before.x, 50.0f, 1e-3f);
    EXPECT_NEAR(after.y - before.y, 0.0f, 1e-3f);
}

TEST_F(DragTest, SwitchedOffDraggableStaysPut)
{
    draggable->draggable = false;
    Press({350, 250});
    MoveTo({450, 250});
    Lift();
    EXPECT_EQ(rect->anchoredPosition, Vector2(300, 200));
    EXPECT_EQ(counter->count, 0);
}

class ScrollTest : public UiFixture {
protected:
    // A 400 x 300 viewport at the bottom-left over a 400 x 1000 list anchored at its top.
    RectTransform* view = AddWidget("view", {0, 0}, {0, 0}, {400, 300});
    // Starts with its top edge on the view's top edge. Raising anchoredPosition.y brings lower
    // parts into view, from 0 at the top to 1000 - 300 = 700 at the bottom, while
    // normalizedPosition().y runs from 1 down to 0.
    RectTransform* content = AddWidget("content", &view->gameObject(), {0, 1}, {0, 0}, {400, 1000});
    ScrollRect* scroll = view->gameObject().AddComponent<ScrollRect>();
    ScrollTest()
    {
        scroll->content = content;
        content->GetComponent<Image>()->raycastTarget = false;
    }
};

TEST_F(ScrollTest, DragScrollsTheContentWithinItsLimits)
{
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f); // showing the top
    Press({200, 100});
    MoveTo({200, 300});
    Lift();
    EXPECT_EQ(content->anchoredPosition, Vector2(0, 200)); // horizontal scrolling is off
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f - 200.0f / 700.0f);

    Press({200, 100});
    MoveTo({200, 290});
    // The first move gives 200 + 190 = 390; the next 900 would make 1290, which is held at 700.
    MoveTo({200, 290 + 900});
    Lift();
    EXPECT_EQ(content->anchoredPosition, Vector2(0, 700)); // the bottom, no further
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.0f);

    scroll->SetNormalizedPosition({0, 1});
    EXPECT_EQ(content->anchoredPosition, Vector2(0, 0));
}

TEST_F(ScrollTest, DraggingAButtonInTheListScrollsWithoutClickingIt)
{
    RectTransform* row = AddWidget("row", &content->gameObject(), {0, 1}, {0, 0}, {400, 100});
    auto* button = row->gameObject().AddComponent<Button>();
    auto* counter = row->gameObject().AddComponent<Counter>();
    button->onClick.AddListener(counter, &Counter::Count);
    Tap({200, 250});
    EXPECT_EQ(counter->count, 1);

    Press({200, 250});
    // 50 pixels is past the drag threshold, so the scroll view above the button takes the drag and
    // the button gives up its press.
    MoveTo({200, 200});
    EXPECT_FALSE(button->pressed());
    MoveTo({200, 250});
    Lift();
    // The finger ended where it began, over the button, so it is the drag that took the click
    // away. A widget that handles its own drag, like the recorder's target, does get one.
    EXPECT_EQ(counter->count, 1);
}

} // namespace
} // namespace engine::testing_ui

/*
 * Checks the easing curves and the tween pool by stepping a world in frames of 1/60 s and reading
 * the widget back. One table of curve midpoints serves the plain curve test and the two tests that
 * run each curve on a widget, first on the scaled clock and then on the real one. The other tests
 * follow a tween's life: delay, completion, kill, loss of its target, a full pool and chaining.
 * Durations are chosen as frame counts, so 30 frames are half of a one-second tween.
 */
#include "UiFixture.h"

#include "platform/core/LogCapture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Easing.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Tweener.h"

#include <vector>

namespace engine::testing_ui {
namespace {

struct CurveCase {
    Ease ease;
    float midpoint; // the curve's value at t = 0.5
};

// Known values of the standard curves at their midpoint.
const CurveCase kCurves[] = {
    {Ease::Linear, 0.5f},         {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},      {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},     {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},      {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f},
};

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndPassTheirKnownMidpoints)
{
    for (const CurveCase& c : kCurves) {
        // Both ends are compared exactly, since a tween must land on its target without a
        // remainder. Only the midpoint gets a tolerance for rounding.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << int(c.ease);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << int(c.ease);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.midpoint, 1e-5f) << int(c.ease);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f) << int(c.ease); // progress is clamped
    }
    // In-out curves are symmetric about the midpoint.
    for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutBack, Ease::InOutBounce, Ease::InOutElastic})
        EXPECT_NEAR(Easing::Evaluate(ease, 0.3f) + Easing::Evaluate(ease, 0.7f), 1.0f, 1e-5f) << int(ease);
}

// The base constructor has already made the canvas when these initialisers run, so AddWidget can
// be called here. The widget starts at scale 1 and position 0, which the expected values below
// build on.
class TweenTest : public UiFixture {
protected:
    Tweener& tweens = Tweener::Ensure(world);
    RectTransform* rect = AddWidget("widget", {0.5f, 0.5f}, {}, {100, 100});

    class Done final : public Component {
    public:
        int calls = 0;
        void Completed() { ++calls; }
    };
    // The counter sits on an object of its own, so it can still be read after a test destroys the
    // widget.
    Done* done = world.CreateGameObject("done")->AddComponent<Done>();
};

TEST_F(TweenTest, EachCurveIsAtItsMidpointHalfWayAndAtTheEndOnTheScaledClock)
{
    for (const CurveCase& c : kCurves) {
        // The previous curve left the scale at (3, 5). Starting again from 1 gives 1 + 2m and 1 +
        // 4m halfway: InQuad with m = 0.25 expects 1.5 and 2.
        rect->scale = {1, 1};
        tweens.Scale(*rect, {3, 5}, 1.0f).SetEase(c.ease);
        world.StepFrames(30, kFrame);
        EXPECT_NEAR(rect->scale.x, 1 + 2 * c.midpoint, 1e-4f) << int(c.ease);
        EXPECT_NEAR(rect->scale.y, 1 + 4 * c.midpoint, 1e-4f) << int(c.ease);
        world.StepFrames(30, kFrame);
        EXPECT_EQ(rect->scale, Vector2(3, 5)) << int(c.ease);
        // The slot is free again in the same frame that reaches the target, so the rounds do not
        // pile up in the pool.
        EXPECT_EQ(tweens.activeCount(), 0);
    }
}

TEST_F(TweenTest, EachCurveRunsOnTheRealClockAndCompletesAtTimeScaleZero)
{
    // Scaled time stands still for the whole test, so any movement comes from the real clock. The
    // 0.5 s tween takes 30 frames, and 15 of them reach the midpoint.
    world.time.timeScale = 0.0f;
    for (const CurveCase& c : kCurves) {
        rect->anchoredPosition = {0, 0};
        Tween tween = tweens.AnchoredPosition(*rect, {100, -200}, 0.5f).SetEase(c.ease).SetClock(TweenClock::Real);
        world.StepFrames(15, kFrame);
        EXPECT_NEAR(rect->anchoredPosition.x, 100 * c.midpoint, 1e-2f) << int(c.ease);
        EXPECT_NEAR(rect->anchoredPosition.y, -200 * c.midpoint, 1e-2f) << int(c.ease);
        world.StepFrames(15, kFrame);
        EXPECT_EQ(rect->anchoredPosition, Vector2(100, -200)) << int(c.ease);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, ScaledTweenWaitsAtTimeScaleZeroAndSlowsWithTheScale)
{
    world.time.timeScale = 0.0f;
    tweens.Scale(*rect, {2, 2}, 1.0f);
    // Two seconds of frames, twice the tween's duration, must leave the scale alone.
    world.StepFrames(120, kFrame);
    EXPECT_EQ(rect->scale, Vector2(1, 1));
    world.time.timeScale = 0.5f;
    // 60 frames at half speed make 0.5 s of scaled time, half of the tween: 1 + 0.5 * (2 - 1) =
    // 1.5. The frames spent at time scale zero add nothing.
    world.StepFrames(60, kFrame);
    EXPECT_NEAR(rect->scale.x, 1.5f, 1e-4f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItBegins)
{
    // The delay lasts 30 frames, which the test splits into two batches of 15 to move the widget
    // in between.
    tweens.AnchoredPosition(*rect, {100, 0}, 1.0f).SetDelay(0.5f);
    world.StepFrames(15, kFrame);
    rect->anchoredPosition = {50, 0}; // moved during the delay
    world.StepFrames(15, kFrame);
    EXPECT_NEAR(rect->anchoredPosition.x, 50.0f, 1e-3f);
    // Half of the way from 50 to 100 is 75. A start value taken at creation, when the widget was
    // at 0, would give 50 here.
    world.StepFrames(30, kFrame);
    EXPECT_NEAR(rect->anchoredPosition.x, 75.0f, 1e-3f);
    world.StepFrames(30, kFrame);
    EXPECT_EQ(rect->anchoredPosition.x, 100.0f);
}

TEST_F(TweenTest, CompletionRunsOnceAtTheEnd)
{
    tweens.Scale(*rect, {2, 2}, 0.25f).OnComplete(done, &Done::Completed);
    // 0.25 s is 15 frames, so this stops one frame short of the end. The next ten run well past
    // it, where a repeated completion would show up in the count.
    world.StepFrames(14, kFrame);
    EXPECT_EQ(done->calls, 0);
    world.StepFrames(10, kFrame);
    EXPECT_EQ(done->calls, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesOnRequest)
{
    Tween tween = tweens.Scale(*rect, {3, 3}, 1.0f).OnComplete(done, &Done::Completed);
    world.StepFrames(30, kFrame);
    // A plain Kill freezes the value where it is, 1 + 2 * 0.5 = 2, and skips the completion call.
    // The 60 frames after it would finish the tween if it were still running.
    tween.Kill();
    world.StepFrames(60, kFrame);
    EXPECT_NEAR(rect->scale.x, 2.0f, 1e-4f);
    EXPECT_EQ(done->calls, 0);
    EXPECT_FALSE(tween.IsActive());
    // The count of 1 checked further down also covers this line: a completion run through the dead
    // handle would make it 2.
    tween.SetEase(Ease::InQuad).Kill(true); // a dead handle does nothing

    Tween second = tweens.Scale(*rect, {5, 5}, 1.0f).OnComplete(done, &Done::Completed);
    // No frame is stepped before the checks, so Kill(true) itself must write the target and run
    // the completion.
    second.Kill(true);
    EXPECT_EQ(rect->scale, Vector2(5, 5));
    EXPECT_EQ(done->calls, 1);

    tweens.Scale(*rect, {1, 1}, 1.0f);
    tweens.AnchoredPosition(*rect, {9, 9}, 1.0f);
    // KillAll ends the tweens of both properties and returns how many it ended. With true, each
    // one also jumps to its target.
    EXPECT_EQ(tweens.KillAll(*rect, true), 2);
    EXPECT_EQ(rect->anchoredPosition, Vector2(9, 9));
}

TEST_F(TweenTest, TweenOnADestroyedWidgetStopsSilently)
{
    LogCapture log;
    Tween tween = tweens.Scale(*rect, {2, 2}, 1.0f).OnComplete(done, &Done::Completed);
    world.StepFrames(10, kFrame);
    world.Destroy(&rect->gameObject());
    // The handle goes dead with the destroyed widget, before another frame is stepped. The frames
    // that follow go past the planned end to show that no completion and no log line comes late.
    EXPECT_FALSE(tween.IsActive());
    world.StepFrames(120, kFrame);
    EXPECT_EQ(done->calls, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TweenTest, FadesMoveImageAndGroupAlpha)
{
    Image* image = rect->GetComponent<Image>();
    // The group sits on the canvas object, above the image, so its alpha multiplies the image's
    // own. Halfway the image is at 0.5 and the group at 1 - 0.5 * 0.75 = 0.625, which makes 0.3125
    // together.
    auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
    tweens.Fade(*image, 0.0f, 1.0f);
    tweens.Fade(*group, 0.5f, 1.0f).SetEase(Ease::OutQuad);
    world.StepFrames(30, kFrame);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(group->alpha, 1.0f - 0.5f * 0.75f, 1e-4f);
    EXPECT_NEAR(image->EffectiveAlpha(), 0.5f * (1.0f - 0.5f * 0.75f), 1e-4f);
    world.StepFrames(30, kFrame);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(image->IsVisible());
    EXPECT_EQ(group->alpha, 0.5f);
}

TEST_F(TweenTest, SliderValueTweenNotifiesTheSlidersListeners)
{
    auto* slider = rect->gameObject().AddComponent<Slider>();
    slider->maxValue = 10.0f;
    slider->wholeNumbers = true;
    struct Values final : public Component {
        std::vector<float> seen;
        void Seen(float v) { seen.push_back(v); }
    };
    auto* values = rect->gameObject().AddComponent<Values>();
    slider->onValueChanged.AddListener(values, &Values::Seen);
    // Going from 0 to 4 in four frames moves one unit per frame, and whole numbers round away the
    // float error, so exact values can be compared. The fifth frame must not announce 4 again.
    tweens.SliderValue(*slider, 4.0f, 4 * kFrame);
    world.StepFrames(5, kFrame);
    EXPECT_EQ(values->seen, (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(TweenTest, ZeroDurationLandsOnTheNextFrameAndTheCreationFrameDoesNotCount)
{
    tweens.Scale(*rect, {4, 4}, 0.0f);
    // Even with no duration the value is not written by the creating call, only by the next step.
    EXPECT_EQ(rect->scale, Vector2(1, 1));
    world.Step(kFrame);
    EXPECT_EQ(rect->scale, Vector2(4, 4));
}

TEST_F(TweenTest, FullPoolRefusesNewTweensWithALogLine)
{
    LogCapture log;
    // All these tweens drive the same property of the same widget, so a new one does not replace
    // an older one and each takes a slot.
    for (int i = 0; i < Tweener::kCapacity; ++i)
        ASSERT_TRUE(tweens.Scale(*rect, {2, 2}, 1.0f).IsActive());
    Tween refused = tweens.Scale(*rect, {2, 2}, 1.0f);
    EXPECT_FALSE(refused.IsActive());
    EXPECT_TRUE(log.Contains("all tween slots are in use"));
    // One frame more than the tweens' second, after which their slots can be used again.
    world.StepFrames(61, kFrame);
    EXPECT_TRUE(tweens.Scale(*rect, {2, 2}, 1.0f).IsActive());
}

TEST_F(TweenTest, CompletionMayStartTheNextTween)
{
    // Starts a tween from inside a completion call, while the tweener is still handling the one
    // that ended.
    struct Chain final : public Component {
        RectTransform* rect = nullptr;
        void Next() { Tweener::Ensure(world()).Scale(*rect, {1, 1}, 0.5f); }
    };
    auto* chain = rect->gameObject().AddComponent<Chain>();
    chain->rect = rect;
    tweens.Scale(*rect, {2, 2}, 0.5f).OnComplete(chain, &Chain::Next);
    world.StepFrames(30, kFrame);
    // The new tween has not moved the scale in the frame that created it. The active count of 1 is
    // the new tween alone, as the finished one has given up its slot.
    EXPECT_EQ(rect->scale, Vector2(2, 2));
    EXPECT_EQ(tweens.activeCount(), 1);
    world.StepFrames(30, kFrame);
    EXPECT_EQ(rect->scale, Vector2(1, 1));
}

} // namespace
} // namespace engine::testing_ui

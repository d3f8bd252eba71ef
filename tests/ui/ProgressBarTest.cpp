/*
 * Tests a bar made of two sliders and a text counter. An update moves one slider at once and
 * leaves the other to catch up: on a loss the value drops and the trail follows, on a gain the
 * trail jumps ahead and the value climbs to it. The fixture sets short timings and resets the bar,
 * so tests begin with both sliders full and the counter empty. Settling advances only while the
 * world is stepped, which is why the immediate results are read before Settle runs.
 */
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/ProgressBar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slowfire::ProgressBar;

constexpr float kFrame = 1.0f / 60.0f;

// A bar with its value and trailing sliders and its counter, a step every frame.
class ProgressBarTest : public testing::Test {
protected:
    ProgressBarTest()
    {
        world.BeginBuild();
        bar = world.CreateGameObject("Bar")->AddComponent<ProgressBar>();
        value = world.CreateGameObject("Value")->AddComponent<engine::Slider>();
        trail = world.CreateGameObject("Trail")->AddComponent<engine::Slider>();
        counter = world.CreateGameObject("Counter")->AddComponent<engine::Text>();
        bar->valueSlider = value;
        bar->afterValueBar = trail;
        bar->counter = counter;
        bar->shrinkTimer = 0.1f;
        bar->shrinkSpeed = 0.01f;
        world.EndBuild();
        // Runs after EndBuild, when the sliders are wired and the bar has woken.
        bar->ResetBar();
    }

    // Steps until the bar settles; the number of steps the trailing bar took.
    int Settle()
    {
        for (int frame = 0; frame < 600 && bar->IsSettling(); ++frame)
            world.Step(kFrame);
        // 0 means the bar came to rest; -1 means it was still moving after 600 frames, which is
        // ten seconds. The cap keeps a bar that never settles from hanging the run.
        return bar->IsSettling() ? -1 : 0;
    }

    engine::World world;
    ProgressBar* bar = nullptr;
    engine::Slider* value = nullptr;
    engine::Slider* trail = nullptr;
    engine::Text* counter = nullptr;
};

// One update and what it should give, first at once and then after settling. In the Gain case both
// sliders start at 0.4, and 75 of 100 with a gain of 35 sends the trail straight to 0.75 while the
// value waits at 0.4 and then climbs.
struct BarCase {
    const char* name;
    float start;   // both sliders, before
    float current; // the update
    float maximum;
    float gain;
    float valueAtOnce;
    float trailAtOnce;
    float settled; // both sliders once settled
    const char* shown;
};

class BarUpdateTest : public ProgressBarTest, public testing::WithParamInterface<BarCase> {};

TEST_P(BarUpdateTest, TheValueBarAndTheTrailMoveAsTheUpdateSays)
{
    const BarCase& c = GetParam();
    // Puts both sliders at the starting level directly, without going through the bar or telling
    // listeners.
    value->SetValueWithoutNotify(c.start);
    trail->SetValueWithoutNotify(c.start);
    bar->UpdateBar(c.current, c.maximum, c.gain);
    EXPECT_FLOAT_EQ(value->value(), c.valueAtOnce);
    EXPECT_FLOAT_EQ(trail->value(), c.trailAtOnce);
    EXPECT_EQ(counter->text, c.shown);
    ASSERT_EQ(Settle(), 0) << "the animation ends";
    // Movement goes in steps, so the resting place may be off the target by up to one step.
    EXPECT_NEAR(value->value(), c.settled, ProgressBar::kStep);
    EXPECT_NEAR(trail->value(), c.settled, ProgressBar::kStep);
}

// The edge cases separate the bars from the counter. 150 of 100 leaves both sliders alone yet the
// counter reads 150; a maximum of 0 gives an empty bar instead of a division by zero; -5 empties
// the bar while the counter still reads -5.
INSTANTIATE_TEST_SUITE_P(
    ProgressBar, BarUpdateTest,
    testing::Values(BarCase{"Loss", 1.0f, 60.0f, 100.0f, 0.0f, 0.6f, 1.0f, 0.6f, "60"},
                    BarCase{"Gain", 0.4f, 75.0f, 100.0f, 35.0f, 0.4f, 0.75f, 0.75f, "75"},
                    BarCase{"AboveTheMaximumLeavesTheBars", 0.5f, 150.0f, 100.0f, 0.0f, 0.5f, 0.5f, 0.5f, "150"},
                    BarCase{"NoMaximumIsEmpty", 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, "0"},
                    BarCase{"BelowZeroIsEmpty", 0.2f, -5.0f, 100.0f, 0.0f, 0.0f, 0.2f, 0.0f, "-5"},
                    BarCase{"Fraction", 1.0f, 37.5f, 100.0f, 0.0f, 0.375f, 1.0f, 0.375f, "37.5"}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

TEST_F(ProgressBarTest, TheTrailShrinksAHundredthAStepAfterTheDelay)
{
    bar->UpdateBar(60.0f, 100.0f, 0.0f);
    // Four frames are about 0.067 s, under the 0.1 s delay, so the trail has not moved.
    world.StepFrames(4, kFrame); // within shrinkTimer
    EXPECT_FLOAT_EQ(trail->value(), 1.0f);
    // Fourteen frames have now passed. Even with a step of 0.01 in every one of them the trail
    // would be at 0.86, so a value under 0.85 would mean it shrinks too fast.
    world.StepFrames(10, kFrame);
    EXPECT_LT(trail->value(), 1.0f);
    EXPECT_GT(trail->value(), 0.85f);
}

TEST_F(ProgressBarTest, InScaledTimeItWaitsForTheGameAndInRealTimeItDoesNot)
{
    world.time.timeScale = 0.0f;
    bar->UpdateBar(60.0f, 100.0f, 0.0f);
    world.StepFrames(60, kFrame);
    EXPECT_FLOAT_EQ(trail->value(), 1.0f) << "scaled";
    // The update is sent again after the switch. The 120 real frames last 2 s, ample for the 0.1 s
    // delay and the 40 steps of 0.01 from 1.0 down to 0.6.
    bar->inTimeScale = false;
    bar->UpdateBar(60.0f, 100.0f, 0.0f);
    world.StepFrames(120, kFrame);
    EXPECT_LE(trail->value(), 0.6f + 1e-5f) << "real";
}

TEST_F(ProgressBarTest, ADisabledBarIgnoresUpdatesAndDoesNotCatchUp)
{
    bar->SetEnabled(false);
    // Dropped, not stored: after the bar is enabled again the sliders are still full and the
    // counter still empty.
    bar->UpdateBar(30.0f, 100.0f, 0.0f);
    bar->SetEnabled(true);
    world.StepFrames(120, kFrame);
    EXPECT_FLOAT_EQ(value->value(), 1.0f);
    EXPECT_FLOAT_EQ(trail->value(), 1.0f);
    EXPECT_EQ(counter->text, "");
}

TEST_F(ProgressBarTest, DisablingStopsTheSettling)
{
    bar->UpdateBar(30.0f, 100.0f, 0.0f);
    // Here the update was accepted first, so it is the running shrink that stops: the trail stays
    // at 1.0 and the bar no longer reports that it is settling.
    bar->SetEnabled(false);
    world.StepFrames(120, kFrame);
    EXPECT_FLOAT_EQ(trail->value(), 1.0f);
    EXPECT_FALSE(bar->IsSettling());
}

} // namespace

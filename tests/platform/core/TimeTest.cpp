/*
 * The world's clocks are checked by stepping it with given frame lengths and time scales. Scaled
 * time drives the physics steps, while unscaled time follows the real frames.
 */
#include "platform/core/World.h"

#include <gtest/gtest.h>

using engine::World;

namespace {

// One row: the scale and frames fed in, then the two clock readings and the physics steps
// expected.
struct ClockCase {
    float scale;
    float frame;
    int frames;
    double scaledTime;
    double realTime;
    int physicsSteps;
};

class ClockTest : public ::testing::TestWithParam<ClockCase> {};

// Counts physics steps.
class StepCounter : public engine::Component {
public:
    int steps = 0;
    void FixedUpdate() override
    {
        ++steps;
        EXPECT_FLOAT_EQ(time().deltaTime, time().fixedDeltaTime) << "deltaTime inside FixedUpdate is the step";
    }
};

TEST_P(ClockTest, ScaledAndRealTimeAndPhysicsStepsFollowTheScale)
{
    const ClockCase c = GetParam();
    World world;
    auto* counter = world.CreateGameObject("counter")->AddComponent<StepCounter>();
    world.time.timeScale = c.scale;
    world.StepFrames(c.frames, c.frame);
    EXPECT_NEAR(world.time.time, c.scaledTime, 1e-4);
    EXPECT_NEAR(world.time.unscaledTime, c.realTime, 1e-4);
    EXPECT_FLOAT_EQ(world.time.deltaTime, c.frame * c.scale);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, c.frame);
    EXPECT_EQ(counter->steps, c.physicsSteps);
    EXPECT_EQ(world.time.frameCount, c.frames);
}

// The rows imply a fixed step of 0.02: 50 frames of 0.02 give 50 steps, and 100 such frames at
// scale 0.05 give 0.1 scaled seconds, so 5 steps. At scale 0 real time still reaches 3.0 but no
// step runs.
INSTANTIATE_TEST_SUITE_P(Scales, ClockTest,
                         ::testing::Values(ClockCase{1.0f, 0.02f, 50, 1.0, 1.0, 50},
                                           // slow motion: a physics step every 0.4 real seconds
                                           ClockCase{0.05f, 0.02f, 100, 0.1, 2.0, 5},
                                           ClockCase{0.0f, 0.1f, 30, 0.0, 3.0, 0}));

TEST(TimeTest, LongFramesAreClampedForScaledTimeOnly)
{
    World world;
    world.Step(2.0f);
    // The 2 second frame counts as a third of a second in scaled time, which bounds the physics
    // steps one long frame can cause.
    EXPECT_NEAR(world.time.deltaTime, 1.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(world.time.unscaledDeltaTime, 2.0f);
    EXPECT_NEAR(world.time.unscaledTime, 2.0, 1e-9);
}

TEST(TimeTest, InterpolationFactorTellsHowFarBetweenPhysicsSteps)
{
    World world;
    world.time.timeScale = 0.05f;
    world.Step(0.2f); // 0.01 scaled: half a step
    EXPECT_NEAR(world.time.fixedInterpolation, 0.5f, 1e-4);
}

} // namespace

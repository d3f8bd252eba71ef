/*
 * Checks the full-screen colour flash, which raises the weight of one post-process look while look
 * 0 gives way, then hands the screen back. ScreenEffect starts the flash, and the weights are read
 * from the manager's profiles after a counted number of frames. The main suite repeats each test
 * at three time scales, since the flash runs on real time. A second suite feeds in durations and
 * profile numbers that must leave the normal look in place.
 */
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/render/PostProcessVolume.h"
#include "time/PostProcessManager.h"
#include "time/ScreenColorEffect.h"

#include <gtest/gtest.h>

#include <cmath>

using slowfire::PostProcessManager;
using slowfire::ScreenColorEffect;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A one-second flash rises for 0.25 s and falls for 0.75 s, so one frame of the fall moves a
// weight by (1/60) / 0.75, about 0.022. The tolerances below are counted in this unit.
constexpr float kOneFrameOfFall = kFrame / 0.75f;

class ScreenFlashTest : public testing::TestWithParam<float> {
protected:
    ScreenFlashTest()
    {
        world.BeginBuild();
        flash = world.CreateGameObject("ScreenColorEffect")->AddComponent<ScreenColorEffect>();
        manager = world.CreateGameObject("PostProcessing")->AddComponent<PostProcessManager>();
        for (int i = 0; i < 5; ++i) {
            auto* volume = world.CreateGameObject("look " + std::to_string(i))->AddComponent<engine::PostProcessVolume>();
            // Look 0 is the normal one and starts with the full weight; the other four start at
            // zero.
            volume->weight = i == 0 ? 1.0f : 0.0f;
            manager->profiles.emplace_back(volume);
        }
        world.EndBuild();
        world.Step(kFrame);
        world.time.timeScale = GetParam(); // the flash must not care
    }

    float Weight(int profile) const { return manager->profiles[static_cast<size_t>(profile)]->weight; }
    // Rounds to the nearest whole frame, so 0.1 s is 6 frames and 0.15 s is 9, whatever the float
    // division leaves over.
    void StepSeconds(float seconds) { world.StepFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }

    engine::World world;
    ScreenColorEffect* flash = nullptr;
    PostProcessManager* manager = nullptr;
};

TEST_P(ScreenFlashTest, AOneSecondFlashPeaksAtAQuarterAndIsGoneAfterASecondOfRealTime)
{
    flash->ScreenEffect(3, 1.0f);
    EXPECT_TRUE(manager->inTransition);
    // ScreenEffect already ran the first frame of the rise, so this makes seven: 7 x (1/60) / 0.25
    // is about 0.47, inside the bounds.
    StepSeconds(0.1f);
    EXPECT_GT(Weight(3), 0.3f);
    EXPECT_LT(Weight(3), 0.6f);

    StepSeconds(0.15f);
    EXPECT_NEAR(Weight(3), 1.0f, kOneFrameOfFall + 1e-4f);
    EXPECT_NEAR(Weight(0), 0.0f, kOneFrameOfFall + 1e-4f);

    // Half a second into the fall the weight is 1 - 0.5 / 0.75, about 0.33, with two frames of
    // slack.
    StepSeconds(0.5f);
    EXPECT_NEAR(Weight(3), 1.0f - 0.5f / 0.75f, 2 * kOneFrameOfFall);
    EXPECT_TRUE(manager->inTransition);

    StepSeconds(0.25f); // one second: gone, give or take the frame that rounding adds
    EXPECT_LE(Weight(3), kOneFrameOfFall);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(Weight(3), 0.0f);
    EXPECT_FLOAT_EQ(Weight(0), 1.0f);
    EXPECT_FALSE(manager->inTransition);
}

TEST_P(ScreenFlashTest, ASecondFlashCutsTheFirstOffAndRunsItsFullLengthFromZero)
{
    flash->ScreenEffect(3, 1.0f);
    StepSeconds(0.1f);
    flash->ScreenEffect(1, 1.0f);

    // The first flash's look is back at zero as soon as the second call returns, with no frame
    // stepped in between.
    EXPECT_FLOAT_EQ(Weight(3), 0.0f);
    EXPECT_NEAR(Weight(1), kFrame / 0.25f, 1e-4f); // its first frame only
    // 54 more frames bring the second flash to 55 of its 60, so it must still be visible. Had it
    // kept the first one's clock, it would be over by now.
    StepSeconds(0.9f);
    EXPECT_TRUE(manager->inTransition);
    EXPECT_GT(Weight(1), 0.0f);
    StepSeconds(0.1f + kFrame);
    EXPECT_FALSE(manager->inTransition);
    EXPECT_FLOAT_EQ(Weight(1), 0.0f);
    EXPECT_FLOAT_EQ(Weight(0), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ScreenFlashTest, testing::Values(1.0f, 0.05f, 0.0f),
                         [](const testing::TestParamInfo<float>& info) {
                             // The scale becomes a whole percentage because a test name can't hold
                             // a decimal point: Scale100, Scale5 and Scale0. Two scales that
                             // truncate to the same number would clash.
                             return "Scale" + std::to_string(static_cast<int>(info.param * 100));
                         });

// One flash request that must have no visible effect; the name becomes the test's suffix.
struct BadFlash {
    const char* name;
    int profile;
    float duration;
};

class BadScreenFlashTest : public testing::TestWithParam<BadFlash> {};

TEST_P(BadScreenFlashTest, LeavesTheNormalLookWithNoFadeAndNoNaN)
{
    engine::World world;
    engine::LogCapture log;
    auto* flash = world.CreateGameObject("ScreenColorEffect")->AddComponent<ScreenColorEffect>();
    auto* manager = world.CreateGameObject("PostProcessing")->AddComponent<PostProcessManager>();
    for (int i = 0; i < 5; ++i)
        manager->profiles.emplace_back(world.CreateGameObject("look")->AddComponent<engine::PostProcessVolume>());
    world.Step(kFrame);

    flash->ScreenEffect(GetParam().profile, GetParam().duration);
    world.StepFrames(10, kFrame);

    EXPECT_FALSE(manager->inTransition);
    EXPECT_FLOAT_EQ(manager->profiles[0]->weight, 1.0f);
    // NaN is checked separately because a zero duration is a likely source of a division by zero
    // in a fade.
    for (size_t i = 1; i < manager->profiles.size(); ++i) {
        EXPECT_FALSE(std::isnan(manager->profiles[i]->weight));
        EXPECT_FLOAT_EQ(manager->profiles[i]->weight, 0.0f);
    }
}

// With five looks the valid profiles are 0 to 4, so 7 and -1 fall outside on either side. The two
// bad durations use valid profiles, so each case has a single thing wrong with it.
INSTANTIATE_TEST_SUITE_P(Cases, BadScreenFlashTest,
                         testing::Values(BadFlash{"ZeroDuration", 3, 0.0f}, BadFlash{"NegativeDuration", 2, -1.0f},
                                         BadFlash{"ProfileBeyondTheLooks", 7, 1.0f},
                                         BadFlash{"NegativeProfile", -1, 1.0f}),
                         [](const testing::TestParamInfo<BadFlash>& info) { return std::string(info.param.name); });

} // namespace

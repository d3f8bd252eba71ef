/*
 * Checks when coroutines of a component resume: after scaled or real time, on the next frame, on a
 * condition, after a physics step, at the end of a frame or after a nested routine. The waiter
 * notes its progress in a list of events, and the tests step the world by hand and compare that
 * list. Handles tell whether a routine still runs, also after it was stopped, refused or lost its
 * object.
 */
#include "platform/core/World.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Coroutine;
using engine::World;

namespace {

constexpr float kFrame = 0.1f;

class Waiter : public engine::Component {
public:
    std::vector<std::string> events;
    bool flag = false;

    // Notes both sides of the wait, so a routine that began but was cut off leaves a "scaled
    // start" without its end.
    Coroutine Scaled(float seconds)
    {
        events.push_back("scaled start");
        co_await engine::WaitForSeconds{seconds};
        events.push_back("scaled end");
    }
    Coroutine Real(float seconds)
    {
        co_await engine::WaitForSecondsRealtime{seconds};
        events.push_back("real end");
    }
    Coroutine Frames()
    {
        co_await engine::NextFrame{};
        events.push_back("frame " + std::to_string(time().frameCount));
        co_await engine::NextFrame{};
        events.push_back("frame " + std::to_string(time().frameCount));
    }
    Coroutine Until()
    {
        // The condition reads the member through this, so a change of flag made after the routine
        // began is still seen.
        co_await engine::WaitUntil{[this] { return flag; }};
        events.push_back("until");
    }
    Coroutine Fixed()
    {
        co_await engine::WaitForFixedUpdate{};
        events.push_back("fixed");
    }
    Coroutine EndOfFrame()
    {
        co_await engine::WaitForEndOfFrame{};
        events.push_back("end of frame " + std::to_string(time().frameCount));
    }
    Coroutine Parent()
    {
        // The nested routine has to finish before the parent goes on, so "parent end" comes after
        // "scaled end".
        co_await Scaled(0.2f);
        events.push_back("parent end");
    }
    Coroutine StopsItself()
    {
        // The routine is stopped while its own code is executing. It still reaches the next wait,
        // but is not resumed from there.
        StopAllCoroutines();
        co_await engine::NextFrame{};
        events.push_back("should not run");
    }
};

class CoroutineTest : public ::testing::Test {
protected:
    World world;
    // Uses world in its initializer, so it has to be declared after it.
    Waiter* waiter = world.CreateGameObject("waiter")->AddComponent<Waiter>();
};

TEST_F(CoroutineTest, ScaledWaitStretchesInSlowMotionAndStopsAtZero)
{
    // Each frame of 0.1 s counts as 0.005 s scaled, so the wait of 0.1 s takes 20 frames.
    world.time.timeScale = 0.05f;
    auto handle = waiter->StartCoroutine(waiter->Scaled(0.1f));
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"scaled start"})) << "runs to its first wait at once";
    world.StepFrames(19, kFrame); // 1.9 real s = 0.095 scaled
    EXPECT_TRUE(handle.IsRunning());
    world.Step(kFrame);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(waiter->events.back(), "scaled end");

    // Scaled time stands still now, so even 100 frames leave the second routine's "scaled start"
    // as the last event.
    world.time.timeScale = 0.0f;
    waiter->StartCoroutine(waiter->Scaled(0.01f));
    world.StepFrames(100, kFrame);
    EXPECT_EQ(waiter->events.back(), "scaled start");
}

TEST_F(CoroutineTest, RealWaitRunsAtTimeScaleZero)
{
    world.time.timeScale = 0.0f;
    waiter->StartCoroutine(waiter->Real(0.5f));
    // Four frames make 0.4 s of the 0.5 s wait; the fifth completes it although the time scale is
    // zero.
    world.StepFrames(4, kFrame);
    EXPECT_TRUE(waiter->events.empty());
    world.Step(kFrame);
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"real end"}));
}

TEST_F(CoroutineTest, FrameWaitsResumeOncePerFrameAfterUpdate)
{
    // Brings the frame count to 1 before the routine starts, so its two waits end in frames 2 and
    // 3. The third step below finds it finished and adds nothing.
    world.Step(kFrame);
    waiter->StartCoroutine(waiter->Frames());
    world.StepFrames(3, kFrame);
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"frame 2", "frame 3"}));
}

TEST_F(CoroutineTest, ConditionFixedStepEndOfFrameAndNestedRoutines)
{
    waiter->StartCoroutine(waiter->Until());
    waiter->StartCoroutine(waiter->Fixed());
    waiter->StartCoroutine(waiter->EndOfFrame());
    // A physics step takes 0.02 s. The first 0.01 s is too short for one, so only the end-of-frame
    // routine resumes; the second 0.01 s completes the step and lets the fixed one go on.
    world.Step(0.01f); // no physics step yet
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"end of frame 1"}));
    world.Step(0.01f);
    EXPECT_EQ(waiter->events.back(), "fixed");
    waiter->flag = true;
    world.Step(kFrame);
    EXPECT_EQ(waiter->events.back(), "until");

    // The three earlier routines have ended by now, so the list holds the parent's events alone
    // from here on.
    waiter->events.clear();
    auto parent = waiter->StartCoroutine(waiter->Parent());
    // The nested wait of 0.2 s spans two frames of 0.1 s, but the parent still counts as running
    // after them. It must be done after two more.
    world.StepFrames(2, kFrame);
    EXPECT_TRUE(parent.IsRunning());
    world.StepFrames(2, kFrame);
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"scaled start", "scaled end", "parent end"}));
    EXPECT_FALSE(parent.IsRunning());
}

TEST_F(CoroutineTest, StopsOnDeactivationAndDestructionAndRefusesInactiveObjects)
{
    auto first = waiter->StartCoroutine(waiter->Scaled(1.0f));
    // Deactivation ends the routine at once: the handle is checked without a step in between.
    waiter->gameObject().SetActive(false);
    EXPECT_FALSE(first.IsRunning());

    // Created only now, so the message found below comes from the refused start.
    engine::LogCapture log;
    auto refused = waiter->StartCoroutine(waiter->Scaled(1.0f));
    EXPECT_FALSE(refused.IsRunning());
    EXPECT_TRUE(log.Contains("inactive"));

    waiter->gameObject().SetActive(true);
    auto second = waiter->StartCoroutine(waiter->Scaled(1.0f));
    // The 20 frames make 2 s, twice the routine's wait. The handle may still be asked after the
    // object is gone.
    world.Destroy(&waiter->gameObject());
    world.StepFrames(20, kFrame);
    EXPECT_FALSE(second.IsRunning());
}

TEST_F(CoroutineTest, RoutineCanStopItselfAndStopCoroutineEndsOne)
{
    waiter->StartCoroutine(waiter->StopsItself());
    world.StepFrames(3, kFrame);
    EXPECT_TRUE(waiter->events.empty());

    auto handle = waiter->StartCoroutine(waiter->Scaled(0.5f));
    waiter->StopCoroutine(handle);
    world.StepFrames(10, kFrame);
    EXPECT_EQ(waiter->events, (std::vector<std::string>{"scaled start"}));
    // Covers both routines of this test: neither the one that stopped itself nor the one stopped
    // through its handle may linger.
    EXPECT_EQ(world.coroutines().RunningCount(), 0);
}

} // namespace

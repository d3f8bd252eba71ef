/*
 * Checks calls that a component schedules on itself by method, once or repeating. The caller
 * counts its calls while the tests step the world in frames of 0.1 s, so a call comes in the first
 * frame that reaches its due time. Delays follow scaled time, and schedules outlast disabling but
 * not destruction.
 */
#include "platform/core/World.h"

#include <gtest/gtest.h>

using engine::World;

namespace {

constexpr float kFrame = 0.1f;

class Caller : public engine::Component {
public:
    // Belongs to the class, so it can still be read after the component has been destroyed.
    static inline int firedTotal = 0;
    int fired = 0;
    int ticks = 0;
    void Fire()
    {
        ++fired;
        ++firedTotal;
    }
    void Tick() { ++ticks; }
    // Cancels the ticks but not its own schedule, since cancelling goes by method.
    void CancelOwnTick() { CancelInvoke(&Caller::Tick); }
};

class DelayedCallTest : public ::testing::Test {
protected:
    World world;
    Caller* caller = world.CreateGameObject("caller")->AddComponent<Caller>();
};

TEST_F(DelayedCallTest, OnceAfterScaledDelayAndRepeatingUntilCancelled)
{
    caller->Invoke(&Caller::Fire, 0.25f);
    caller->InvokeRepeating(&Caller::Tick, 0.1f, 0.2f);
    EXPECT_TRUE(caller->IsInvoking(&Caller::Fire));
    // Two frames reach 0.2 s, short of the 0.25 s delay; the third passes it at 0.3 s.
    world.StepFrames(2, kFrame);
    EXPECT_EQ(caller->fired, 0);
    world.Step(kFrame);
    EXPECT_EQ(caller->fired, 1);
    EXPECT_FALSE(caller->IsInvoking(&Caller::Fire));
    world.StepFrames(7, kFrame); // t = 1.0: ticks at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(caller->ticks, 5);
    caller->CancelInvoke(&Caller::Tick);
    world.StepFrames(10, kFrame);
    EXPECT_EQ(caller->ticks, 5);
}

TEST_F(DelayedCallTest, SlowMotionStretchesDelayAndZeroScaleHoldsIt)
{
    // At this scale a frame adds 0.005 s, so the delay of 0.1 s is met on frame 20.
    world.time.timeScale = 0.05f;
    caller->Invoke(&Caller::Fire, 0.1f);
    world.StepFrames(19, kFrame);
    EXPECT_EQ(caller->fired, 0);
    world.Step(kFrame);
    EXPECT_EQ(caller->fired, 1);
    world.time.timeScale = 0.0f;
    caller->Invoke(&Caller::Fire, 0.01f);
    world.StepFrames(50, kFrame);
    EXPECT_EQ(caller->fired, 1);
}

TEST_F(DelayedCallTest, CancelAllAndCallsSurviveDisableButNotDestruction)
{
    caller->Invoke(&Caller::Fire, 0.1f);
    caller->Invoke(&Caller::Tick, 0.1f);
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    world.StepFrames(3, kFrame);
    // Both counters only grow, so a sum of zero proves that neither call came.
    EXPECT_EQ(caller->fired + caller->ticks, 0);

    // Disabling the component or deactivating its object keeps the schedule.
    caller->Invoke(&Caller::Fire, 0.1f);
    caller->SetEnabled(false);
    caller->gameObject().SetActive(false);
    world.StepFrames(2, kFrame);
    EXPECT_EQ(caller->fired, 1);

    caller->gameObject().SetActive(true);
    caller->Invoke(&Caller::Fire, 0.1f);
    // Earlier calls have raised the total already, so the check compares with this value and not
    // with zero.
    const int before = Caller::firedTotal;
    world.Destroy(&caller->gameObject());
    world.StepFrames(3, kFrame);
    EXPECT_EQ(Caller::firedTotal, before) << "a destroyed component is never called";
}

TEST_F(DelayedCallTest, RepeatingCallCanCancelItselfAndBadRateIsRefused)
{
    caller->InvokeRepeating(&Caller::Tick, 0.05f, 0.1f);
    caller->InvokeRepeating(&Caller::CancelOwnTick, 0.1f, 0.1f);
    // The first frame reaches 0.1 s and has both calls due. They run in order of due time: the
    // tick at 0.05, then the cancel at 0.1, so the tick due at 0.15 does not come.
    world.StepFrames(5, kFrame);
    EXPECT_EQ(caller->ticks, 1) << "the tick at 0.05 ran, then the cancel at 0.1 ended it";
    // A repeat interval of zero is turned down, so nothing is scheduled.
    caller->InvokeRepeating(&Caller::Fire, 0.0f, 0.0f);
    EXPECT_FALSE(caller->IsInvoking(&Caller::Fire));
}

} // namespace

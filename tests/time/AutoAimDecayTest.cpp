#include "support/rig/GunRig.h"

#include "platform/core/LogCapture.h"
#include "time/AutoAimDecay.h"
#include "time/LocationHitManager.h"
#include "weapons/ComboBurstShot.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

using slowfire::AutoAimDecay;
using testing_support::GunRig;
using testing_support::kRigFrame;

namespace {

class AutoAimDecayTest : public ::testing::Test {
protected:
    AutoAimDecayTest()
    {
        AutoAimDecay::onDecayTick.Add(&ticks, [count = &ticks] { ++*count; });
        world.BeginBuild();
        decay = world.CreateGameObject("Player")->AddComponent<AutoAimDecay>();
        decay->autoAimAmmount = &assets.autoAimEfficiency;
        world.EndBuild();
    }

    static GunRig::Scene Scene()
    {
        GunRig::Scene scene = GunRig::TimeScene();
        scene.combos = true;
        return scene;
    }

    float Strength() const { return assets.autoAimEfficiency.RuntimeValue; }

    testing_support::GunAssets assets;
    int ticks = 0;
    engine::World world;
    engine::LogCapture log;
    GunRig rig{world, assets, Scene()};
    AutoAimDecay* decay = nullptr;
};

// The held gun's efficiency 1, boosted to 1.75: 0.02 a step every 0.75 real seconds.
TEST_F(AutoAimDecayTest, FromTheBoostDownToTheFloorIn68StepsOver51Seconds)
{
    rig.AddReadyGun();

    rig.StepSeconds(50.9f);
    EXPECT_EQ(ticks, 67);
    rig.StepSeconds(0.2f);
    EXPECT_EQ(ticks, 68);
    EXPECT_NEAR(Strength(), 0.39f, 1e-3f);
    rig.StepSeconds(5.0f);
    EXPECT_EQ(ticks, 68) << "it stops at the floor";
}

// A combo burst of five bullets 0.1 s apart boosts it back to 1.75 and holds it there; the
// decay goes on when the burst is over.
TEST_F(AutoAimDecayTest, AComboBurstBoostsItAndTheDecayResumesAfterTheBurst)
{
    GunRig::ComboGun combo = rig.AddComboGun();
    rig.StepSeconds(15.0f);
    ASSERT_LT(Strength(), 1.5f);
    slowfire::LocationHitManager::OnSuccess.Raise();
    rig.StepSeconds(0.8f);
    rig.PressFire();
    world.Step(kRigFrame);
    rig.ReleaseFire();
    EXPECT_FLOAT_EQ(Strength(), 1.75f);
    const int ticksBefore = ticks;

    rig.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(Strength(), 1.75f);
    EXPECT_EQ(ticks, ticksBefore);
    rig.StepSeconds(0.1f); // the fifth bullet's wait
    ASSERT_FALSE(combo.burst->inBurst);
    rig.StepSeconds(0.75f);
    EXPECT_EQ(ticks, ticksBefore + 1);
    EXPECT_FLOAT_EQ(Strength(), 1.73f);
}

// Going akimbo sets it to 6; the second gun's first update starts the decay again from 6.
TEST_F(AutoAimDecayTest, GoingAkimboSetsSixAndTheSecondGunsFirstUpdateDecaysFromThere)
{
    slowfire::Weapon* main = rig.AddReadyGun();
    rig.StepSeconds(3.0f);
    slowfire::Weapon* second = rig.AddGun();
    rig.Pair(*main, *second);
    EXPECT_FLOAT_EQ(Strength(), 6.0f);

    world.Step(kRigFrame); // the second gun's first update
    rig.StepSeconds(0.76f);
    EXPECT_FLOAT_EQ(Strength(), 5.98f);
}

// The end of a burst that never started: one decay still, at its own pace.
TEST_F(AutoAimDecayTest, AResumeWhileDecayingRunsOneDecay)
{
    rig.AddReadyGun();
    rig.StepSeconds(1.0f);
    const int ticksBefore = ticks;
    slowfire::ComboBurstShot::OnBurstEnd.Raise();
    slowfire::ComboBurstShot::OnBurstEnd.Raise();

    rig.StepSeconds(7.5f);

    EXPECT_EQ(ticks - ticksBefore, 10);
}

} // namespace

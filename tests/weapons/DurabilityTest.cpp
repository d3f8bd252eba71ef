/*
 * Follows a gun's durability from full to low to spent, and then to its destruction half a scaled
 * second later. Tests add a gun with a chosen durability, fire an exact number of shots, each
 * wearing one point, and step time over the delay. The cases differ in what happens meanwhile: the
 * gun is put away, the game is paused, or the gun is the second of a pair. Since the gun is
 * destroyed in the end, tests watch it through a handle and not through the raw pointer.
 */
#include "support/rig/GunRig.h"

#include "core/FloatVariable.h"
#include "platform/core/World.h"
#include "time/TimeManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

using slowfire::Weapon;
using testing_support::GunAssets;
using testing_support::GunRig;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DurabilityTest : public testing::Test {
protected:
    Weapon* AddGun(float durability)
    {
        // The fields are set in a callback so that they are in place before the gun is ready to
        // fire. Guns added here share one shownDurability, which mirrors the points left.
        return rig.AddReadyGun(slowfire::WeaponType::AR, [this, durability](Weapon& w) {
            w.defaultDurabilty = durability;
            w.defaultAmmoCost = 1.0f;
            w.globalDurabilty = &shownDurability;
        });
    }

    GunAssets assets;

    engine::World world;

    GunRig rig{world, assets, GunRig::TimeScene()};
    slowfire::FloatVariable shownDurability;
};

TEST_F(DurabilityTest, ATwentyPointGunTurnsLowAtFiveAndIsDroppedHalfASecondAfterZero)
{
    Weapon* gun = AddGun(20.0f);
    // The handle turns false once the object is destroyed; after that the gun pointer must not be
    // used.
    const engine::Handle<engine::GameObject> gunObject = &gun->gameObject();
    // Leaves 20 - 14 = 6 points, one above the low mark; the next shot reaches 5, a quarter of the
    // full value.
    rig.FireShots(14);
    EXPECT_FALSE(gun->Durability().IsLowDurabilty());

    rig.FireShots(1);
    EXPECT_FLOAT_EQ(gun->Durability().CurrentDurabilty(), 5.0f);
    EXPECT_FLOAT_EQ(shownDurability.RuntimeValue, 5.0f);
    EXPECT_TRUE(gun->Durability().IsLowDurabilty());
    // Turning low makes the gun worse: the cost doubles from 1 to 2, the time between shots grows
    // by 0.01, and the least spread rises to 1 + 5 * 0.3 = 2.5.
    EXPECT_FLOAT_EQ(gun->AmmoCost(), 2.0f);
    EXPECT_FLOAT_EQ(gun->fireRate, assets.level.defaultFireRate + 0.01f);
    EXPECT_FLOAT_EQ(gun->minSpreadAngle, 1.0f + 5.0f * 0.3f);
    EXPECT_FLOAT_EQ(gun->Spread().CurrentMinSpread(), gun->minSpreadAngle);

    rig.FireShots(5);
    EXPECT_FLOAT_EQ(gun->Durability().CurrentDurabilty(), 0.0f);
    EXPECT_TRUE(gun->Durability().IsNoDurabilty());
    EXPECT_FALSE(gun->CanSwap());

    // 0.45 seconds are still short of the half second; the next 0.1 brings it to 0.55, just past.
    rig.StepSeconds(0.45f);
    EXPECT_TRUE(gunObject);
    rig.StepSeconds(0.1f);
    EXPECT_FALSE(gunObject);
    EXPECT_TRUE(rig.hands->dropDefaultPistol); // it was in slot 0
}

TEST_F(DurabilityTest, ATwoPointGunGoesStraightToSpent)
{
    Weapon* gun = AddGun(2.0f);
    // One point of two is half, still above low, and the next shot reaches zero. The low state is
    // skipped, so the ammo cost stays at 1.
    rig.FireShots(1);
    EXPECT_FALSE(gun->Durability().IsLowDurabilty());
    EXPECT_FALSE(gun->Durability().IsNoDurabilty());

    rig.FireShots(1);
    EXPECT_TRUE(gun->Durability().IsNoDurabilty());
    EXPECT_FALSE(gun->Durability().IsLowDurabilty());
    EXPECT_FLOAT_EQ(gun->AmmoCost(), 1.0f);
}

TEST_F(DurabilityTest, AGunWithoutDurabilityNeverWears)
{
    Weapon* gun = AddGun(0.0f);
    rig.FireShots(200);
    EXPECT_FLOAT_EQ(gun->Durability().CurrentDurabilty(), 0.0f);
    EXPECT_FALSE(gun->Durability().IsLowDurabilty());
    EXPECT_FALSE(gun->Durability().IsNoDurabilty());
    EXPECT_TRUE(gun->CanSwap());
}

TEST_F(DurabilityTest, TheDropIsNotLostWhenTheGunIsPutAwayDuringTheDelay)
{
    Weapon* gun = AddGun(1.0f);
    Weapon* other = rig.AddReadyGun();
    // Put away so that the shot below is fired, and the wear taken, by the first gun alone.
    other->gameObject().SetActive(false);
    const engine::Handle<engine::GameObject> gunObject = &gun->gameObject();
    rig.FireShots(1);
    ASSERT_TRUE(gun->Durability().IsNoDurabilty());

    // The delay has to go on although the gun is inactive, and it must end in the loss of this gun
    // and not of whichever is then in hand.
    gun->gameObject().SetActive(false); // game over, or picked over
    other->gameObject().SetActive(true);
    rig.StepSeconds(0.6f);

    EXPECT_FALSE(gunObject);
    EXPECT_TRUE(other->gameObject().activeSelf()); // the gun now held is not the one dropped
    EXPECT_FALSE(other->IsDestroyed());
}

TEST_F(DurabilityTest, TheDropWaitsScaledTime)
{
    Weapon* gun = AddGun(1.0f);
    const engine::Handle<engine::GameObject> gunObject = &gun->gameObject();
    rig.FireShots(1);
    rig.timeManager->PauseGame(0.0f);
    // Five real seconds, ten times the delay, count for nothing at time scale 0; meanwhile the
    // spent gun still refuses to be swapped.
    rig.StepSeconds(5.0f);
    EXPECT_TRUE(gunObject);
    EXPECT_FALSE(gun->CanSwap());

    rig.timeManager->ResumeGame();
    // 31 frames are about 0.517 seconds, just over the delay, so the full half second was still to
    // run after the pause.
    world.StepFrames(31, kFrame);
    EXPECT_FALSE(gunObject);
}

TEST_F(DurabilityTest, AWornOutSecondGunIsPutAwayToBeDestroyed)
{
    // Zero durability keeps the main gun from wearing, so only the second one, with a single
    // point, can be spent.
    Weapon* main = AddGun(0.0f);
    Weapon* second = AddGun(1.0f);
    rig.Pair(*main, *second);
    const engine::Handle<engine::GameObject> secondObject = &second->gameObject();
    int akimboOff = 0;
    slowfire::WeaponManager::OnAkimboDisable.Add(&akimboOff, [counter = &akimboOff] { ++*counter; });

    rig.FireShots(2); // the second gun fires half a period after the main one
    ASSERT_TRUE(second->Durability().IsNoDurabilty());
    rig.StepSeconds(0.6f);

    EXPECT_FALSE(secondObject);
    EXPECT_FALSE(rig.hands->InAkimboMode());
    // With its partner gone the main gun is back to index 0, and the event that ends the pair was
    // raised exactly once.
    EXPECT_EQ(main->AkimboIndex(), 0);
    EXPECT_EQ(akimboOff, 1);
    EXPECT_FALSE(main->IsDestroyed());
    slowfire::WeaponManager::OnAkimboDisable.RemoveAll(&akimboOff);
}

} // namespace

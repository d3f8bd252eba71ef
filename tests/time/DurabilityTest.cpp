/*
 * Wears guns out shot by shot and follows them to their removal. A shot takes one point from a gun
 * that has durability; the gun may turn low on the way, which raises its ammo cost and spread, and
 * at zero it is spent, loses canSwap and is destroyed half a second of game time later. The rig
 * fires the shots and steps the clock, and a handle to the gun's object shows when it is gone.
 */
#include "TimeRig.h"

#include "core/FloatVariable.h"
#include "platform/core/World.h"
#include "time/TimeManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

using slowfire::Weapon;
using testing_support::TimeRig;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class DurabilityTest : public testing::Test {
protected:
    Weapon* AddGun(float durability)
    {
        return rig.AddGun([this, durability](Weapon& w) {
            w.defaultDurabilty = durability;
            w.defaultAmmoCost = 1.0f;
            w.globalDurabilty = &shownDurability;
        });
    }

    engine::World world;
    TimeRig rig{world};
    slowfire::FloatVariable shownDurability;
};

TEST_F(DurabilityTest, ATwentyPointGunTurnsLowAtFiveAndIsDroppedHalfASecondAfterZero)
{
    Weapon* gun = AddGun(20.0f);
    // The handle turns false once the object is destroyed, when the raw gun pointer may no longer
    // be used.
    const engine::Handle<engine::GameObject> gunObject = &gun->gameObject();
    // 14 shots leave 6 of 20, one point above the turn; the 15th brings it to 5.
    rig.FireShots(14);
    EXPECT_FALSE(gun->isLowDurabilty);

    rig.FireShots(1);
    EXPECT_FLOAT_EQ(gun->currentDurabilty, 5.0f);
    EXPECT_FLOAT_EQ(shownDurability.RuntimeValue, 5.0f);
    EXPECT_TRUE(gun->isLowDurabilty);
    EXPECT_FLOAT_EQ(gun->AmmoCost(), 2.0f);
    EXPECT_FLOAT_EQ(gun->fireRate, rig.level.defaultFireRate + 0.01f);
    EXPECT_FLOAT_EQ(gun->minSpreadAngle, 1.0f + 5.0f * 0.3f);
    EXPECT_FLOAT_EQ(gun->currentMinSpread, gun->minSpreadAngle);

    // Low durability doubles the ammo cost but not the wear: five shots still take five points.
    rig.FireShots(5);
    EXPECT_FLOAT_EQ(gun->currentDurabilty, 0.0f);
    EXPECT_TRUE(gun->isNoDurabilty);
    EXPECT_FALSE(gun->canSwap);

    rig.StepSeconds(0.45f);
    EXPECT_TRUE(gunObject);
    rig.StepSeconds(0.1f);
    EXPECT_FALSE(gunObject);
    EXPECT_TRUE(rig.hands->dropDefaultPistol); // it was in slot 0
}

TEST_F(DurabilityTest, ATwoPointGunGoesStraightToSpent)
{
    Weapon* gun = AddGun(2.0f);
    // One point of two is left and the gun is not low, so the turn does not come at a fixed five
    // points.
    rig.FireShots(1);
    EXPECT_FALSE(gun->isLowDurabilty);
    EXPECT_FALSE(gun->isNoDurabilty);

    rig.FireShots(1);
    EXPECT_TRUE(gun->isNoDurabilty);
    EXPECT_FALSE(gun->isLowDurabilty);
    EXPECT_FLOAT_EQ(gun->AmmoCost(), 1.0f);
}

TEST_F(DurabilityTest, AGunWithoutDurabilityNeverWears)
{
    Weapon* gun = AddGun(0.0f);
    rig.FireShots(200);
    EXPECT_FLOAT_EQ(gun->currentDurabilty, 0.0f);
    EXPECT_FALSE(gun->isLowDurabilty);
    EXPECT_FALSE(gun->isNoDurabilty);
    EXPECT_TRUE(gun->canSwap);
}

TEST_F(DurabilityTest, TheDropIsNotLostWhenTheGunIsPutAwayDuringTheDelay)
{
    Weapon* gun = AddGun(1.0f);
    Weapon* other = rig.AddGun();
    other->gameObject().SetActive(false);
    const engine::Handle<engine::GameObject> gunObject = &gun->gameObject();
    rig.FireShots(1);
    ASSERT_TRUE(gun->isNoDurabilty);

    gun->gameObject().SetActive(false); // game over, or picked over
    // The swap happens inside the half second, so a drop that looked up the held gun at its end
    // would take the wrong one.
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
    // 5 real seconds at scale 0 add no game time. After the resume, 31 frames of 1/60 make about
    // 0.517, just over the half second.
    rig.timeManager->PauseGame(0.0f);
    rig.StepSeconds(5.0f);
    EXPECT_TRUE(gunObject);
    EXPECT_FALSE(gun->canSwap);

    rig.timeManager->ResumeGame();
    world.StepFrames(31, kFrame);
    EXPECT_FALSE(gunObject);
}

TEST_F(DurabilityTest, AWornOutSecondGunIsPutAwayToBeDestroyed)
{
    // Zero durability means no wear, so the main gun is still there to be taken out of the pair.
    Weapon* main = AddGun(0.0f);
    Weapon* second = AddGun(1.0f);
    main->akimboIndex = 1;
    second->akimboIndex = 2;
    rig.hands->SetInAkimboMode(true);
    const engine::Handle<engine::GameObject> secondObject = &second->gameObject();
    int akimboOff = 0;
    slowfire::WeaponManager::OnAkimboDisable.Add(&akimboOff, [counter = &akimboOff] { ++*counter; });

    rig.FireShots(2); // the second gun fires half a period after the main one
    ASSERT_TRUE(second->isNoDurabilty);
    rig.StepSeconds(0.6f);

    EXPECT_FALSE(secondObject);
    EXPECT_FALSE(rig.hands->InAkimboMode());
    EXPECT_EQ(main->akimboIndex, 0);
    EXPECT_EQ(akimboOff, 1);
    EXPECT_FALSE(main->IsDestroyed());
    slowfire::WeaponManager::OnAkimboDisable.RemoveAll(&akimboOff);
}

} // namespace

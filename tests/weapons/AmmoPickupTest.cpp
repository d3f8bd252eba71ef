/*
 * Steps a world holding a player and an ammo drop that already overlap, and checks what the drop
 * gives: its amount at normal speed, four times that in slow motion, nothing when the reserve is
 * full. Each test sets only the reserve or the time state, steps time, then reads the reserve, the
 * drop and the screen flash. The flash arrives through a static event that the fixture subscribes
 * to and must leave again.
 */
#include "support/rig/GunRig.h"

#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "time/ScreenColorEffect.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "progression/AmmoPickup.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A profile of -1 means that no flash was announced; the full-reserve test depends on it.
struct Flash {
    int profile = -1;
    float duration = 0.0f;
};

// A drop of 20 a few units from the player, whose trigger already overlaps the player's body.
class AmmoPickupTest : public testing::Test {
protected:
    AmmoPickupTest()
    {
        rig.BuildInventory({kPistol}, 100.0f);
        world.BeginBuild();
        world.CreateGameObject("ScreenColorEffect")->AddComponent<slowfire::ScreenColorEffect>();
        engine::GameObject* player = world.CreateGameObject("Player");
        player->SetTag("Player");
        player->transform().SetPosition({0.0f, 0.0f, 10.0f});
        player->AddComponent<engine::SphereCollider>();
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        drop = world.CreateGameObject("AmmoDrop");
        drop->transform().SetPosition({0.0f, 0.0f, 13.0f});
        auto* trigger = drop->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        // Reaches from z = 13 down to z = 9, past the player's centre at 10, so nobody has to move
        // for the two to touch.
        trigger->radius = 4.0f;
        pickup = drop->AddComponent<slowfire::AmmoPickup>();
        pickup->ammoAmount = 20.0f;
        pickup->profileIndex = 2;
        engine::GameObject* trail = world.CreateGameObject("Trail");
        trail->transform().SetParent(&drop->transform(), false);
        pickup->trail = trail;
        world.EndBuild();
        // The event is static and outlives the fixture while the handler writes through a pointer
        // into it, so the destructor must remove the handler under the same key, &flash.
        slowfire::ScreenColorEffect::OnTransition.Add(&flash, [f = &flash](int, int to, float duration) {
            f->profile = to;
            f->duration = duration;
        });
    }
    ~AmmoPickupTest() override { slowfire::ScreenColorEffect::OnTransition.RemoveAll(&flash); }

    GunAssets assets;
    engine::World world;
    GunRig rig{world, assets};
    engine::GameObject* drop = nullptr;
    slowfire::AmmoPickup* pickup = nullptr;
    Flash flash;
};

TEST_F(AmmoPickupTest, ADropFliesToThePlayerFlashesTheScreenAndFillsTheReserve)
{
    rig.ammo->totalAmmo = 50.0f;
    rig.StepSeconds(0.1f);
    EXPECT_TRUE(pickup->isFollowing);
    EXPECT_TRUE(pickup->trail.Get()->activeSelf());

    rig.StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 70.0f);
    EXPECT_FALSE(drop->activeSelf()); // back to its pool
    EXPECT_EQ(flash.profile, 2);
    EXPECT_FLOAT_EQ(flash.duration, 0.4f);
}

TEST_F(AmmoPickupTest, CollectedInSlowMotionItGivesFourTimesAsMuch)
{
    rig.ammo->totalAmmo = 10.0f;
    slowfire::Weapon::OnManualReload.Raise();
    ASSERT_TRUE(slowfire::TimeManager::inSlowMo);
    // The fall in time scale stretches the flight, so the 3 seconds of the first test would not do
    // here. The result is 10 + 4 * 20 = 90.
    rig.StepSeconds(40.0f); // the flight runs on scaled time
    EXPECT_FLOAT_EQ(rig.ammo->totalAmmo, 90.0f);
    EXPECT_FALSE(drop->activeSelf());
}

TEST_F(AmmoPickupTest, AFullReserveLeavesTheDropWhereItLies)
{
    rig.StepSeconds(1.0f);
    EXPECT_FALSE(pickup->isFollowing);
    EXPECT_TRUE(drop->activeSelf());
    EXPECT_FLOAT_EQ(drop->transform().position().z, 13.0f);
    EXPECT_EQ(flash.profile, -1);
}

} // namespace

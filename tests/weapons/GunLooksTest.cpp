/*
 * Checks what the player sees of a held gun: the camouflage of its upgrade level, the hands on its
 * grips, the field of view, the fading fire button and the late start of a laser bolt's glow. The
 * tests build on the feel rig: AddPlayer must come first, as it finds the weapon holder, and
 * HoldContentGun then puts a gun from the content library into that holder and steps its first
 * frame. Anything the gun reads on that frame, such as its saved level, has to be set before the
 * call.
 */
#include "FeelRig.h"

#include "core/GameEvent.h"
#include "persistence/SaveTemplate.h"
#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Trail.h"
#include "platform/ui/Image.h"
#include "player/TouchInputManager.h"
#include "weapons/DelayedTrail.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponUpdater.h"

#include <gtest/gtest.h>

#include <string>

namespace feel_tests {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kRifleId = 2; // the assault rifle's id in the content's catalogue

// Returns the shared material by pointer, so a test can compare it with the content's own asset.
// The result is null when the gun has no such part or the part has no renderer.
const engine::Material* DrawnMaterial(const GameObject& gun, std::string_view part)
{
    const engine::Transform* found = gun.transform().FindInDescendants(part);
    const engine::Renderer* renderer = found ? found->gameObject().GetComponent<engine::Renderer>() : nullptr;
    return renderer ? renderer->sharedMaterial : nullptr;
}

// ---- camouflage -----------------------------------------------------------------------------

struct CamoCase {
    int level;
    const char* receiver; // materials of two camouflage parts
    const char* stock;
};

class CamoTest : public FeelRigTest, public testing::WithParamInterface<CamoCase> {};

// The rifle's upgrade level comes from the save record on its first frame.
TEST_P(CamoTest, AnUpgradedRifleWearsTheCamouflageOfItsLevel)
{
    AddPlayer();
    // Saved before the rifle exists, because the rifle reads its level on the frame that
    // HoldContentGun steps. Saved later, it would need UpdateWeaponLevel, as in the next test.
    content.Find<slowfire::SaveTemplate>("PlayerSave")->SaveWeaponUpgrade(kRifleId, GetParam().level);
    GameObject* rifle = HoldContentGun("AssaultRifle");
    ASSERT_NE(rifle, nullptr);
    ASSERT_EQ(rifle->GetComponent<slowfire::Weapon>()->levelIndex, GetParam().level);
    EXPECT_EQ(DrawnMaterial(*rifle, "Receiver"), content.Find<engine::Material>(GetParam().receiver));
    EXPECT_EQ(DrawnMaterial(*rifle, "Stock"), content.Find<engine::Material>(GetParam().stock));
    EXPECT_EQ(DrawnMaterial(*rifle, "Barrel"), content.Find<engine::Material>("GunSteel")); // no camouflage part
}

// At level 2 the two parts still differ in material; from level 3 on, one camouflage covers both.
INSTANTIATE_TEST_SUITE_P(Levels, CamoTest,
                         testing::Values(CamoCase{2, "RifleAccent", "GunPolymer"},
                                         CamoCase{3, "SilverCamo", "SilverCamo"},
                                         CamoCase{4, "GoldenCamo", "GoldenCamo"}),
                         [](const testing::TestParamInfo<CamoCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(FeelRigTest, AnUpgradeBoughtForTheHeldRifleShowsItsCamouflageAtOnce)
{
    AddPlayer();
    GameObject* rifle = HoldContentGun("AssaultRifle");
    ASSERT_NE(rifle, nullptr);
    content.Find<slowfire::SaveTemplate>("PlayerSave")->SaveWeaponUpgrade(kRifleId, 4);
    // Saving the upgrade does not by itself refresh a gun already in hand, so the updater is
    // called. No frame is stepped before the check: the new material must be in place when the
    // call returns.
    rifle->GetComponent<slowfire::WeaponUpdater>()->UpdateWeaponLevel();
    EXPECT_EQ(DrawnMaterial(*rifle, "Receiver"), content.Find<engine::Material>("GoldenCamo"));
}

// ---- the hands ------------------------------------------------------------------------------

// The arms come with the gun; their hands take the grip and the foregrip of its model, and
// keep them while the shot kicks the holder.
TEST_F(FeelRigTest, TheHandsHoldTheGripsOfTheHeldGunThroughAShot)
{
    AddPlayer();
    GameObject* rifle = HoldContentGun("AssaultRifle");
    ASSERT_NE(rifle, nullptr);
    const engine::Transform& grip = *rifle->transform().FindInDescendants("RightHandHold");
    const engine::Transform& foregrip = *rifle->transform().FindInDescendants("LeftHandHold");
    const engine::Transform& rightHand = *rifle->transform().FindInDescendants("RightHand");
    const engine::Transform& leftHand = *rifle->transform().FindInDescendants("LeftHand");
    // Where the holder stands before the shot, kept by value so that the kick can be measured
    // against it.
    const Vector3 rest = holder->transform().position();

    script.PressButton("Fire");
    float furthest = 0.0f;
    // The grips and hands are references to live transforms, so every pass compares their
    // positions in that frame. Checking once at the end could miss a hand that slips during the
    // kick and then returns.
    for (int frame = 0; frame < 20; ++frame) {
        world.Step(player_tests::kFrame);
        furthest = std::max(furthest, Vector3::Distance(holder->transform().position(), rest));
        EXPECT_NEAR(Vector3::Distance(rightHand.position(), grip.position()), 0.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(leftHand.position(), foregrip.position()), 0.0f, 1e-4f);
        EXPECT_NEAR(engine::Quaternion::Angle(rightHand.rotation(), grip.rotation()), 0.0f, 0.05f);
    }
    script.ReleaseButton("Fire");
    // Without this the test would also pass if the holder had never moved, when keeping hold of
    // the grips proves nothing.
    EXPECT_GT(furthest, 0.01f); // the holder did kick
}

TEST_F(FeelRigTest, AGunOnTheGroundShowsNoHands)
{
    AddPlayer();
    GameObject* rifle = HoldContentGun("AssaultRifle");
    ASSERT_NE(rifle, nullptr);
    // The arms must be hidden by the drop itself, since no frame is stepped before they are looked
    // up.
    rifle->GetComponent<slowfire::Item>()->DropWeapon(false, false);
    EXPECT_FALSE(rifle->transform().FindInDescendants("Arms")->gameObject().activeSelf());
}

// ---- the field of view of the held gun ------------------------------------------------------

TEST_F(FeelRigTest, TheSniperRifleNarrowsTheViewAndTheRifleWidensItAgain)
{
    AddPlayer();
    GameObject* sniper = HoldContentGun("SniperRifle");
    ASSERT_NE(sniper, nullptr);
    // The view is given two seconds to settle before it is compared.
    Seconds(2.0f);
    EXPECT_NEAR(view->fieldOfView, 48.0f, 0.1f); // its own 80 percent of 60
    // HoldContentGun does not take away a gun that is already held, so the sniper rifle has to be
    // dropped before the next one comes in.
    sniper->GetComponent<slowfire::Item>()->DropWeapon(false, false);
    HoldContentGun("AssaultRifle");
    Seconds(2.0f);
    EXPECT_NEAR(view->fieldOfView, 60.0f, 0.1f);
}

// ---- the fire button ------------------------------------------------------------------------

TEST_F(FeelRigTest, TheFireButtonFadesWhilePressedAndStillFires)
{
    AddPlayer();
    const auto* button = world.Find("FireButton")->GetComponent<engine::Image>();
    const float own = button->color.a;
    // Makes sure that the fall to 0.1 below is a real change, and the return to this value a real
    // recovery.
    ASSERT_GT(own, 0.5f);
    script.TouchDown(1, kFireButton);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(button->color.a, 0.1f);
    EXPECT_TRUE(slowfire::TouchInputManager::Fire); // the button's other handler heard the finger too
    script.TouchUp(1);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(button->color.a, own);
    EXPECT_FALSE(slowfire::TouchInputManager::Fire);
}

// ---- the delayed trail ----------------------------------------------------------------------

TEST_F(FeelRigTest, TheLaserBoltsGlowStartsOnlyAfterItsDelayEveryTimeItIsFired)
{
    AddPlayer();
    const engine::Template* bolt = content.library.FindTemplate("LaserBullet");
    ASSERT_NE(bolt, nullptr);
    GameObject* shot = world.Instantiate(*bolt);
    auto* glow = shot->transform().FindInDescendants("Glow")->gameObject().GetComponent<slowfire::DelayedTrail>();
    ASSERT_NE(glow, nullptr);
    // The second round fires the same object again, as a reused bolt would be. It fails if the
    // trail is still emitting from the first use or if the delay is not counted afresh.
    for (int use = 0; use < 2; ++use) {
        shot->SetActive(true);
        EXPECT_FALSE(glow->trail->emitting);
        // The steps are fractions of the bolt's own delay, so the test holds for whatever value
        // the content gives it: half the delay is too early, and one and a half is past it.
        world.Step(glow->delay * 0.5f);
        EXPECT_FALSE(glow->trail->emitting);
        world.Step(glow->delay);
        EXPECT_TRUE(glow->trail->emitting);
        shot->SetActive(false);
    }
}

} // namespace
} // namespace feel_tests

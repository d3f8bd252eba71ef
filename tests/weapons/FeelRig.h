#pragma once
#include "player/PlayerLevelFixture.h"

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "player/PlayerRig.h"
#include "support/rig/GunRig.h"
#include "weapons/CameraTiltEffect.h"
#include "weapons/Recoiler.h"
#include "weapons/WeaponBob.h"
#include "weapons/WeaponSway.h"
#include "weapons/WeaponSwayRotation.h"

#include <memory>
#include <string_view>

namespace feel_tests {

using player_tests::kFireButton;
using player_tests::kLookSpot;
using player_tests::kStickCentre;
using player_tests::kStickRadius;

// The gun rig's assets, made before the level's world and gone after it.
struct GunAssetsFirst {
    testing_support::GunAssets gunAssets;
};

// The player rig of content/ on the platform test level, its feel parts found through the
// rig's own fields and the components on the placements between its camera and its weapon
// holder; the holder takes the hands of the gun rig, with one gun, when a test asks.
class FeelRigTest : protected GunAssetsFirst, public player_tests::PlayerLevelTest {
protected:
    void AddPlayer()
    {
        PlayerLevelTest::AddPlayer();
        rig = world.FindObjectOfType<slowfire::PlayerRig>();
        ASSERT_NE(rig, nullptr);
        view = rig->camera.Get();
        holder = rig->weaponHolder.Get();
        ASSERT_TRUE(view && holder);
        recoiler = slowfire::Recoiler::Instance();
        sway = slowfire::WeaponSway::Instance();
        swayRotation = holder->GetComponentInParent<slowfire::WeaponSwayRotation>();
        bob = holder->GetComponentInParent<slowfire::WeaponBob>();
        tilt = view->GetComponent<slowfire::CameraTiltEffect>();
        ASSERT_TRUE(recoiler && sway && swayRotation && bob && tilt);
    }

    // A gun of the gun rig in the weapon holder, its first frame stepped.
    slowfire::Weapon* HoldGun(const testing_support::ConfigureGun& configure = {})
    {
        BuildHands();
        slowfire::Weapon* gun = gunRig->AddGun(slowfire::WeaponType::AR, configure, 16, holder);
        world.Step(player_tests::kFrame);
        return gun;
    }

    // The gun of that name in content/ in the weapon holder, its first frame stepped.
    engine::GameObject* HoldContentGun(std::string_view name)
    {
        BuildHands();
        const engine::Template* gun = content.library.FindTemplate(name);
        EXPECT_NE(gun, nullptr) << name;
        engine::GameObject* held = gun ? world.Instantiate(*gun, &holder->transform()) : nullptr;
        world.Step(player_tests::kFrame);
        return held;
    }

    // A finger drawn across the look field by 'pixels' a frame, for 'frames' frames.
    void DragLook(float pixels, int frames)
    {
        engine::Vector2 at = kLookSpot;
        script.TouchDown(2, at);
        world.Step(player_tests::kFrame);
        for (int i = 0; i < frames; ++i) {
            at.x += pixels;
            script.TouchMove(2, at);
            world.Step(player_tests::kFrame);
        }
        script.TouchUp(2);
        world.Step(player_tests::kFrame);
    }

    // The hands the guns hang from, with the ammunition reserve, on the weapon holder.
    void BuildHands()
    {
        if (gunRig)
            return;
        gunRig = std::make_unique<testing_support::GunRig>(world, gunAssets);
        testing_support::GunRig::Scene hands;
        hands.hands = holder;
        gunRig->Build(hands);
    }

    static float Roll(const engine::GameObject& object)
    {
        return engine::Mathf::WrapAngle(object.transform().localEulerAngles().z);
    }

    std::unique_ptr<testing_support::GunRig> gunRig;
    slowfire::PlayerRig* rig = nullptr;
    engine::Camera* view = nullptr;
    engine::GameObject* holder = nullptr;
    slowfire::Recoiler* recoiler = nullptr;
    slowfire::WeaponSway* sway = nullptr;
    slowfire::WeaponSwayRotation* swayRotation = nullptr;
    slowfire::WeaponBob* bob = nullptr;
    slowfire::CameraTiltEffect* tilt = nullptr;
};

} // namespace feel_tests

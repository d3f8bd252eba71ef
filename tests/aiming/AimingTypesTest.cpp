/*
 * Checks that aiming components described purely as JSON come out of the loader with their values,
 * references and start-up state in place. The fixture writes one asset file and one scene, and the
 * single test loads the assets, then the scene, and steps one frame before looking. It reads
 * fields directly and also raises weapon events, which shows that the loaded components are
 * subscribed as well as filled in.
 */
#include "aiming/AimAtCrosshair.h"
#include "aiming/AutoAimCrosshair.h"
#include "aiming/CrosshairController.h"
#include "aiming/CrosshairManager.h"
#include "aiming/SphereTargetDetection.h"
#include "aiming/UpdateAutoCrosshairSize.h"
#include "core/FloatVariable.h"
#include "enemies/EnemyHealth.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "support/ContentFixture.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

namespace aiming_tests {
namespace {

using engine::GameObject;

// The aiming components as a level's designer data wires them: the camera rig with its
// hand and detector, the HUD with the auto-aim, spread and outer crosshairs, an enemy.
class AimingTypesTest : public testing::Test {
protected:
    AimingTypesTest()
    {
        content.Write("assets/aim.json", R"({"AutoAimEfficiency": {"type": "FloatVariable", "InitialValue": 0.5}})");
        // A '#id' refers to an object of this scene and is resolved to what the field holds:
        // '#eye' becomes the object for the hand's parent and the Camera for mainCamera. A plain
        // 'AutoAimEfficiency' names the asset written above. The masks are sums of layer bits:
        // 1536 is 512 + 1024 for layers 9 and 10, and 2816 is 256 + 512 + 2048 for layers 8, 9 and
        // 11.
        content.WriteScene("Range", R"([
            {"id": "eye", "name": "Eye", "tag": "MainCamera", "components": {"Camera": {}},
             "children": [
                {"id": "hand", "name": "Hand", "components": {"AimAtCrosshair": {"parent": "#eye", "aimSpeed": 2}}},
                {"name": "Detector", "layer": 14, "components": {"SphereTargetDetection": {
                    "radius": 25, "detectionRate": 0.25, "enemyLayer": 512, "enemyBodyAndHeadLayer": 1536,
                    "obstacleLayer": 256, "destructibleLayer": 11, "AutoAimEfficiency": "AutoAimEfficiency"}}}]},
            {"id": "hud", "name": "HUD", "components": {"RectTransform": {}, "Canvas": {}}, "children": [
                {"id": "dot", "name": "Dot", "components": {"RectTransform": {"sizeDelta": [20, 20]}}},
                {"id": "spread", "name": "Spread", "components": {"RectTransform": {"sizeDelta": [100, 100]},
                    "CrosshairController": {"maxSpread": 400}}},
                {"id": "outer", "name": "Outer", "components": {"RectTransform": {"sizeDelta": [640, 360]},
                    "Image": {}, "UpdateAutoCrosshairSize": {"currentRect": "#outer", "currentImage": "#outer",
                    "autoAimEfficiency": "AutoAimEfficiency"}}}]},
            {"name": "Enemy", "layer": 9, "components": {"SphereCollider": {}, "EnemyHealth": {"maxHealth": 50,
                "aimingPoint": "#eye"}}},
            {"name": "Aim", "components": {
                "AutoAimCrosshair": {"mainCamera": "#eye", "crosshairRect": "#dot", "secondCrosshairRect": "#dot",
                    "aimingHands": ["#hand"], "layerMask": 2816, "headLayer": 10, "destructibleLayer": 11,
                    "crosshairPosition": [0, -20, 0]},
                "CrosshairManager": {"crosshairs": ["#spread"]}}}
        ])");
    }

    // Declared before 'world' so that it is destroyed after it: components in the world point at
    // the FloatVariable that this fixture holds.
    testsupport::ContentFixture content;
    engine::World world;
};

TEST_F(AimingTypesTest, ALevelWiresDetectionTheCrosshairsAndTheHandsFromItsData)
{
    // Assets come first, because the scene refers to one of them by name. Both steps are asserted,
    // since the lookups further down dereference what they find.
    ASSERT_TRUE(content.Load()) << content.lastError();
    ASSERT_NE(content.LoadScene(world, "Range"), nullptr) << content.lastError();
    world.Step(1.0f / 60.0f);

    auto* detection = world.Find("Detector")->GetComponent<slowfire::SphereTargetDetection>();
    EXPECT_FLOAT_EQ(detection->radius, 25.0f);
    EXPECT_EQ(detection->enemyBodyAndHeadLayer.value, 1536u);
    EXPECT_EQ(detection->AutoAimEfficiency, content.Find<slowfire::FloatVariable>("AutoAimEfficiency"));

    auto* aim = world.Find("Aim")->GetComponent<slowfire::AutoAimCrosshair>();
    ASSERT_EQ(aim->aimingHands.size(), 1u);
    EXPECT_EQ(aim->aimingHands[0]->parent.Get(), world.Find("Eye"));
    EXPECT_EQ(aim->mainCamera.Get(), engine::Camera::main());
    // Not in the data: it is taken from the width of the Dot rectangle, 20. The resting place
    // below it comes from the x and y of crosshairPosition.
    EXPECT_FLOAT_EQ(aim->defaultSpread, 20.0f);
    EXPECT_EQ(aim->crosshairRect->anchoredPosition, engine::Vector2(0.0f, -20.0f));

    auto* spread = world.Find("Spread")->GetComponent<slowfire::CrosshairController>();
    // This event returns an answer. Index 0 selects the first entry of the manager's 'crosshairs',
    // the Spread object, whose own defaultSpread is its width of 100.
    EXPECT_EQ(slowfire::Weapon::OnRequestCrosshair.Raise(0), spread);
    EXPECT_FLOAT_EQ(spread->defaultSpread, 100.0f);

    auto* enemy = world.Find("Enemy")->GetComponent<slowfire::EnemyHealth>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->maxHealth, 50.0f);

    // The asset's InitialValue of 0.5 has become the current value by now, so the 640 x 360
    // rectangle is halved to 320 x 180.
    slowfire::Weapon::OnAutoAimEfficiencySet.Raise();
    EXPECT_EQ(world.Find("Outer")->GetComponent<engine::RectTransform>()->sizeDelta, engine::Vector2(320.0f, 180.0f));
}

} // namespace
} // namespace aiming_tests

#include "AimingScene.h"

#include "aiming/ThreatIndicator.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "signals/EnemyCrowndControllerSignals.h"
#include "world/WallHackModifier.h"

#include <cmath>
#include <string>

namespace aiming_tests {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kUnnamedLayer = 21;

// The camera at the origin looking along +z carries the threat indicator, whose arrow is a
// pointer on a HUD canvas; detection stands at the camera.
class ThreatIndicatorTest : public AimingScene {
protected:
    ThreatIndicatorTest()
    {
        slowfire::SphereTargetDetection* detection = AddDetection();
        detection->threatDetectionRadius = 800.0f;
        world.BeginBuild();
        GameObject* hud = world.CreateGameObject("HUD");
        hud->AddComponent<engine::RectTransform>();
        hud->AddComponent<engine::Canvas>()->referenceResolution = {1920.0f, 1080.0f};
        GameObject* arrow = world.CreateGameObject("Arrow");
        arrowRect = arrow->AddComponent<engine::RectTransform>();
        arrowRect->SetParent(hud->GetComponent<engine::RectTransform>());
        arrowImage = arrow->AddComponent<engine::Image>();
        indicator = camera->gameObject().AddComponent<slowfire::ThreatIndicator>();
        indicator->targetDetection = detection;
        indicator->arrow = arrowRect;
        indicator->arrowImage = arrowImage;
        world.EndBuild();
    }

    // At 'degrees' to the right of the view and 'elevation' degrees up, 'distance' away.
    Vector3 Around(float degrees, float elevation, float distance = 10.0f) const
    {
        const float up = elevation * 3.14159265f / 180.0f;
        return AtAngle(degrees, distance * std::cos(up)) + Vector3{0.0f, distance * std::sin(up), 0.0f};
    }

    bool ArrowShown() const { return arrowImage->enabled(); }

    slowfire::ThreatIndicator* indicator = nullptr;
    engine::RectTransform* arrowRect = nullptr;
    engine::Image* arrowImage = nullptr;
};

struct ThreatCase {
    const char* name;
    float degrees;   // to the right
    float elevation; // up
    bool shown;
    float rotation; // of the arrow, degrees counter-clockwise on the screen
};

class ThreatPlacesTest : public ThreatIndicatorTest, public testing::WithParamInterface<ThreatCase> {};

// The side counts as seen from above: an enemy high up ahead is ahead, one high up to the right
// is as far to the right as its bearing says.
TEST_P(ThreatPlacesTest, TheArrowPointsToTheNearestEnemyOutsideTheForwardCone)
{
    AddEnemy("Enemy", Around(GetParam().degrees, GetParam().elevation));
    StepSeconds(0.2f);
    EXPECT_EQ(ArrowShown(), GetParam().shown);
    EXPECT_NE(indicator->target.Get(), nullptr);
    if (GetParam().shown)
        EXPECT_NEAR(std::fabs(engine::Mathf::DeltaAngle(arrowRect->rotation, GetParam().rotation)), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ThreatPlacesTest,
    testing::Values(ThreatCase{"Ahead", 0.0f, 0.0f, false, 0.0f}, ThreatCase{"SlightlyRight", 20.0f, 0.0f, false, 0.0f},
                    ThreatCase{"Right", 90.0f, 0.0f, true, -90.0f}, ThreatCase{"Left", -45.0f, 0.0f, true, 45.0f},
                    ThreatCase{"Behind", 180.0f, 0.0f, true, 180.0f},
                    ThreatCase{"HighUpAhead", 10.0f, 60.0f, false, 0.0f},
                    ThreatCase{"HighUpToTheRight", 60.0f, 50.0f, true, -60.0f},
                    ThreatCase{"LowDownToTheLeft", -120.0f, -40.0f, true, 120.0f}),
    [](const testing::TestParamInfo<ThreatCase>& info) { return std::string(info.param.name); });

TEST_F(ThreatIndicatorTest, TheArrowLooksAgainEveryDetectionRateAndHidesWhenTheEnemyIsGone)
{
    GameObject* enemy = AddEnemy("Enemy", Around(90.0f, 0.0f));
    StepSeconds(0.2f);
    ASSERT_TRUE(ArrowShown());
    enemy->transform().SetPosition(Around(-90.0f, 0.0f));
    StepSeconds(0.3f);
    EXPECT_NEAR(arrowRect->rotation, 90.0f, 0.05f);
    world.Destroy(enemy);
    StepSeconds(0.3f);
    EXPECT_FALSE(ArrowShown());
}

TEST_F(ThreatIndicatorTest, AFarEnemyShowsOnlyWhenFewAreLeftAndThenItShowsThroughWalls)
{
    GameObject* enemy = AddEnemy("Enemy", Around(90.0f, 0.0f, 20.0f));
    GameObject* body = world.CreateGameObject("Body");
    body->SetLayer(kUnnamedLayer);
    body->transform().SetParent(&enemy->transform(), false);
    auto* seeThrough = enemy->AddComponent<slowfire::WallHackModifier>();
    seeThrough->graphics = {body};
    AddWall(Around(90.0f, 0.0f, 10.0f), {0.5f, 4.0f, 4.0f}); // the detector's near search does not see past it
    StepSeconds(0.5f);
    EXPECT_FALSE(ArrowShown()); // 20 units out of 15
    EXPECT_EQ(body->layer(), kUnnamedLayer);

    slowfire::EnemyCrowndControllerSignals::OnLastEnemiesLeft.Raise(true);
    EXPECT_FLOAT_EQ(indicator->range, indicator->extendedRange);
    StepSeconds(0.3f);
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(body->layer(), kEnemyLayer); // drawn as an enemy, through the wall

    slowfire::EnemyCrowndControllerSignals::OnLastEnemiesLeft.Raise(false);
    StepSeconds(0.3f);
    EXPECT_FALSE(ArrowShown());
}

// Until the secrets come, no enemy carries the see-through modifier.
TEST_F(ThreatIndicatorTest, AnEnemyWithoutTheSeeThroughModifierIsStillPointedAtWhenFewAreLeft)
{
    AddEnemy("Enemy", Around(-100.0f, 0.0f, 60.0f));
    world.Step(kFrame); // it listens from its first frame
    slowfire::EnemyCrowndControllerSignals::OnLastEnemiesLeft.Raise(true);
    StepSeconds(0.3f);
    EXPECT_TRUE(ArrowShown());
    EXPECT_NEAR(arrowRect->rotation, 100.0f, 0.05f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ThreatIndicatorTest, ADestructibleNearerThanTheEnemyIsPassedOver)
{
    AddTarget("Crate", Around(-90.0f, 0.0f, 3.0f), kDestructibleLayer);
    GameObject* enemy = AddEnemy("Enemy", Around(90.0f, 0.0f, 8.0f));
    StepSeconds(0.2f);
    EXPECT_EQ(indicator->target.Get(), enemy);
    EXPECT_NEAR(arrowRect->rotation, -90.0f, 0.05f);
}

} // namespace
} // namespace aiming_tests

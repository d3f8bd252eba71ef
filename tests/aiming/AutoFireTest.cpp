#include "AimingScene.h"
#include "TestPlayer.h"

#include "aiming/AimAtCrosshair.h"
#include "aiming/AutoAimCrosshair.h"
#include "platform/render/Camera.h"
#include "aiming/CrosshairController.h"
#include "platform/physics/BoxCollider.h"
#include "player/FPCameraController.h"
#include "player/TouchInputManager.h"
#include "support/ContentFixture.h"
#include "world/HealthObject.h"
#include "weapons/Weapon.h"

#include <cmath>
#include <memory>
#include <string>

namespace aiming_tests {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kEyeHeight = 1.6f;

// The test player on its floor with training targets in front of it.
class AutoFireTest : public testing::Test {
protected:
    AutoFireTest()
    {
        EXPECT_TRUE(content.Load(testsupport::GameContentFolder())) << content.lastError();
        NameAimingLayers();
    }

    // A training target: a box on the destructible layer that takes damage, 'degrees' to the
    // right of the player's view at eye height.
    slowfire::HealthObject* AddTrainingTarget(float degrees, float distance)
    {
        const float radians = degrees * 3.14159265f / 180.0f;
        GameObject* target = world.CreateGameObject("TrainingTarget");
        target->SetLayer(kDestructibleLayer);
        target->transform().SetPosition({distance * std::sin(radians), kEyeHeight, distance * std::cos(radians)});
        auto* box = target->AddComponent<engine::BoxCollider>();
        box->size = {0.8f, 0.8f, 0.8f};
        box->ApplyShapeChange();
        auto* health = target->AddComponent<slowfire::HealthObject>();
        health->maxHealth = 100000.0f;
        return health;
    }

    void StepSeconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    float YawTowards(const GameObject& target) const
    {
        const Vector3 to = target.transform().position() - player->camera->transform().position();
        return std::atan2(to.x, to.z) * 180.0f / 3.14159265f;
    }

    // The content outlives the world, whose objects point at its assets.
    testsupport::ContentFixture content;
    engine::World world;
    engine::LogCapture log;
    Raises<> shots{slowfire::Weapon::OnFire};
    std::unique_ptr<TestPlayer> player;
};

TEST_F(AutoFireTest, ThePlayerLocksOntoATrainingTargetTurnsToItAndItsGunFiresByItself)
{
    player = std::make_unique<TestPlayer>(world, content.library);
    slowfire::HealthObject* target = AddTrainingTarget(6.0f, 12.0f);
    StepSeconds(0.9f);
    EXPECT_TRUE(slowfire::TouchInputManager::autoFire);
    EXPECT_EQ(shots.count(), 0); // nothing detected before the first pass

    StepSeconds(1.5f);
    EXPECT_NEAR(player->look->GetCurrentYAngle(), YawTowards(target->gameObject()), 0.05f);
    EXPECT_EQ(player->hand->targetPos, &target->gameObject());
    EXPECT_TRUE(player->gun->Decision().TargetInSight());
    EXPECT_GT(shots.count(), 5);
    EXPECT_FALSE(slowfire::TouchInputManager::Fire);
    EXPECT_LT(target->currentHealth, target->maxHealth); // the bullets strike it

    // A second target appears dead ahead while the first leaves the view: the lock moves on.
    slowfire::HealthObject* next = AddTrainingTarget(0.5f, 8.0f);
    target->transform().SetPosition({-20.0f, kEyeHeight, 2.0f});
    StepSeconds(1.0f);
    EXPECT_NEAR(player->look->GetCurrentYAngle(), YawTowards(next->gameObject()), 0.05f);
    const int shotsBefore = shots.count();
    StepSeconds(1.0f);
    EXPECT_GT(shots.count(), shotsBefore + 5);
    EXPECT_LT(next->currentHealth, next->maxHealth);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AutoFireTest, TheGunHoldsFireAtATargetOutOfRangeOrOutOfSight)
{
    player = std::make_unique<TestPlayer>(world, content.library);
    player->assets.level.maxEffectiveRange = 25.0f;
    slowfire::HealthObject* target = AddTrainingTarget(2.0f, 30.0f);
    StepSeconds(2.5f);
    EXPECT_TRUE(player->gun->Decision().TargetInSight());
    EXPECT_FALSE(player->gun->Decision().IsInRange());
    EXPECT_EQ(shots.count(), 0);

    target->transform().SetPosition({0.0f, kEyeHeight, 12.0f});
    StepSeconds(1.0f);
    ASSERT_GT(shots.count(), 0);

    // A wall between the player and the target: it drops out of sight and fire stops.
    GameObject* wall = world.CreateGameObject("Wall");
    wall->SetLayer(kWallLayer);
    wall->transform().SetPosition({0.0f, kEyeHeight, 6.0f});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = {4.0f, 4.0f, 0.2f};
    box->ApplyShapeChange();
    StepSeconds(0.2f);
    EXPECT_FALSE(player->gun->Decision().TargetInSight());
    const int shotsBefore = shots.count();
    StepSeconds(1.0f);
    EXPECT_EQ(shots.count(), shotsBefore);
}

TEST_F(AutoFireTest, AutomaticFirePausesAtTheLargestSpreadUntilItIsBackAtTheSmallest)
{
    // Half a degree more spread per shot and a tenth of a degree back per frame.
    player = std::make_unique<TestPlayer>(world, content.library, [](slowfire::Weapon& gun) {
        gun.spreadPower = 50.0f;
        gun.spreadDecreasePower = -10.0f;
    });
    AddTrainingTarget(0.0f, 10.0f);
    StepSeconds(1.5f);
    ASSERT_GT(shots.count(), 0);
    slowfire::Weapon& gun = *player->gun;

    // Fire until the spread reaches its largest, then count the frames of the pause.
    int frames = 0;
    while (!gun.Spread().ControlRecoilAuto() && frames++ < 120)
        world.Step(kFrame);
    ASSERT_TRUE(gun.Spread().ControlRecoilAuto());
    EXPECT_FLOAT_EQ(gun.Spread().CurSpreadAngle(), gun.maxSpreadAngle - 0.1f); // one recovery step already
    EXPECT_FLOAT_EQ(player->spreadCrosshair->Size(), 500.0f - 10.0f);
    const int shotsAtPause = shots.count();
    int pausedFrames = 0;
    while (gun.Spread().ControlRecoilAuto() && pausedFrames < 120) {
        world.Step(kFrame);
        ++pausedFrames;
    }
    EXPECT_NEAR(pausedFrames, 40, 1); // 4 degrees back at 0.1 a frame
    EXPECT_EQ(shots.count(), shotsAtPause);
    EXPECT_FLOAT_EQ(gun.Spread().CurSpreadAngle(), gun.minSpreadAngle);
    EXPECT_FLOAT_EQ(player->spreadCrosshair->Size(), 100.0f);

    StepSeconds(0.3f);
    EXPECT_GT(shots.count(), shotsAtPause);
}

// The stuck case of play: the hand followed a falling body down and aside to its limits, and
// the lock moves on to an enemy in front of the view, far outside the hand's aiming cone.
TEST_F(AutoFireTest, AHandLeftAtItsLimitsByAFallenTargetTurnsToTheNextOneAndItsShotsHitIt)
{
    player = std::make_unique<TestPlayer>(world, content.library);
    slowfire::AimAtCrosshair& hand = *player->hand;
    // The game's hands.
    hand.aimSpeed = 8.0f;
    hand.maxAngleToFire = 4.0f;
    hand.maxAngleToAim = 25.0f;
    hand.maxAngleToClampY = 25.0f;
    hand.maxDownAngleClamp = 25.0f;

    // The next target already stands in front of the view; while the lock is held off, the
    // body drops down and to the right, half a degree a frame, and the hand follows it.
    player->autoAim->SetEnabled(false);
    slowfire::HealthObject* next = AddTrainingTarget(0.5f, 8.0f);
    GameObject* fallen = world.CreateGameObject("Fallen");
    for (float degrees = 5.0f; degrees <= 35.0f; degrees += 0.5f) {
        const float radians = degrees * 3.14159265f / 180.0f;
        const Vector3 down{std::cos(radians) * std::sin(radians), -std::sin(radians), std::cos(radians) * std::cos(radians)};
        fallen->transform().SetPosition(hand.transform().position() + down * 4.0f);
        hand.Aim(fallen, true);
        world.Step(kFrame);
    }
    const Vector3 held = hand.transform().localEulerAngles();
    ASSERT_NEAR(held.x, 25.0f, 0.5f);
    ASSERT_NEAR(held.y, 25.0f, 0.5f);
    const auto angleToNext = [&] {
        return Vector3::Angle(hand.transform().forward(), next->transform().position() - hand.transform().position());
    };
    ASSERT_GT(angleToNext(), hand.maxAngleToAim);

    // The lock goes straight from the body to the next target.
    player->autoAim->SetEnabled(true);
    world.Step(kFrame);
    ASSERT_EQ(hand.targetPos, &next->gameObject());

    // The first aim already turned one frame: the rest of the turn time is 1 / 8 s less that.
    world.StepFrames(7, kFrame);
    EXPECT_LT(angleToNext(), 0.5f);
    const int shotsBefore = shots.count();
    StepSeconds(1.0f);
    EXPECT_GT(shots.count(), shotsBefore + 5);
    EXPECT_LT(next->currentHealth, next->maxHealth);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AutoFireTest, EachAkimboGunFiresByItselfOnlyWhileItsOwnHandPointsAtItsTarget)
{
    player = std::make_unique<TestPlayer>(world, content.library);
    player->GoAkimbo();
    int firstShots = 0;
    int secondShots = 0;
    player->gun->OnFireNonStatic.AddListener(&firstShots, [counter = &firstShots] { ++*counter; });
    player->secondGun->OnFireNonStatic.AddListener(&secondShots, [counter = &secondShots] { ++*counter; });
    // The camera turns to the central target; the second hand's target stays 9 degrees off.
    slowfire::HealthObject* central = AddTrainingTarget(1.0f, 10.0f);
    slowfire::HealthObject* aside = AddTrainingTarget(-8.0f, 10.0f);
    StepSeconds(2.5f);
    ASSERT_EQ(player->secondHand->targetPos, &aside->gameObject());
    EXPECT_EQ(player->hand->targetPos, &central->gameObject());
    EXPECT_GT(firstShots, 5);
    EXPECT_EQ(secondShots, 0);

    // Once the second target stands in line with the first, both guns fire.
    aside->transform().SetPosition(central->transform().position() + Vector3{0.0f, 0.0f, 4.0f});
    StepSeconds(1.5f);
    EXPECT_GT(secondShots, 5);
}

} // namespace
} // namespace aiming_tests

/*
 * Steps a simulated world frame by frame and checks when guns shoot, what damage and spread result
 * and which events they raise. A test sets perks and level data in the shared assets, has the rig
 * add a gun, sets the static touch inputs and then steps the world, because a held trigger takes
 * effect inside a step. Shots are counted by a listener that the fixture attaches before a gun
 * exists. Automatic fire also needs a target, which the fixture supplies through the static aiming
 * events.
 */
#include "support/rig/GunRig.h"

#include "aiming/AutoAimCrosshair.h"
#include "aiming/SphereTargetDetection.h"
#include "aiming/CrosshairController.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "player/TouchInputManager.h"
#include "weapons/Item.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/Projectile.h"
#include "weapons/Recoiler.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using engine::World;
using slowfire::PlayerPerks;
using slowfire::Weapon;
using slowfire::WeaponType;
using PerkType = slowfire::PlayerPerks::PerkType;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ShotLog {
    World* world = nullptr;
    int count = 0;
    double firstShotTime = -1.0;
    void Shot()
    {
        // Compares the count before this shot, so later shots leave the time alone. A test that
        // sets count back to 0 makes the next shot overwrite it.
        if (count++ == 0)
            firstShotTime = world->time.time;
    }
};

struct BoolLog {
    std::vector<bool> values;
    void Record(bool value) { values.push_back(value); }
};

// Answers the question whether a gun may fire at its target. The arguments are ignored, so a gun
// that still holds its fire does so because of its own range or spread.
struct AimAssist {
    bool answer = true;
    bool Answer(float, int) { return answer; }
};

class WeaponTest : public ::testing::Test {
protected:
    WeaponTest() { Weapon::OnFire.Add(&shots, &ShotLog::Shot); }

    // Automatic fire at a target 'distance' ahead that the auto-aim holds and keeps in sight
    // (no collider lies on the line from its camera).
    GameObject* AimAutomaticallyAt(float distance)
    {
        auto* autoAim = world.CreateGameObject("AutoAim")->AddComponent<slowfire::AutoAimCrosshair>();
        autoAim->mainCamera = world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
        GameObject* target = world.CreateGameObject("target");
        target->transform().SetPosition({0.0f, 0.0f, distance});
        slowfire::TouchInputManager::autoFire = true;
        Weapon::CanFireAtTarget.Add(&aim, &AimAssist::Answer);
        // The event takes a pointer to the list, so the list is a fixture member; a local one
        // would be gone before the world is next stepped.
        detected = {target};
        slowfire::SphereTargetDetection::AcquireTarget.Raise(&detected, false);
        slowfire::AutoAimCrosshair::TargetInSight.Raise(true);
        return target;
    }

    // The bullet fired last: the one active bullet when a single shot was fired.
    slowfire::Projectile* FiredBullet() const
    {
        // Two bullets give null just as none does, so callers assert the result first, and a stray
        // second shot fails the test instead of yielding an arbitrary bullet.
        std::vector<slowfire::Projectile*> flying = world.FindObjectsOfType<slowfire::Projectile>();
        return flying.size() == 1 ? flying.front() : nullptr;
    }

    testing_support::GunAssets assets;
    World world;
    engine::LogCapture log;
    testing_support::GunRig rig{world, assets, testing_support::GunRig::TimeScene()};
    ShotLog shots{&world};
    AimAssist aim;
    slowfire::SphereTargetDetection::TargetList detected;
};

struct FramePattern {
    const char* name;
    std::vector<float> frames;
};

class FireRateOverUnevenFrames : public WeaponTest, public ::testing::WithParamInterface<FramePattern> {};

TEST_P(FireRateOverUnevenFrames, HeldFireShootsTenTimesASecondOnAverage)
{
    assets.level.defaultFireRate = 0.1f;
    rig.AddGun(WeaponType::SMG, {}, 128);
    slowfire::TouchInputManager::Fire = true;

    const std::vector<float>& frames = GetParam().frames;
    world.Step(frames.front());
    EXPECT_EQ(shots.count, 1) << "the first shot comes in the first frame";
    double elapsed = frames.front();
    // Starts at 1 because frame 0 is already spent, then wraps round the pattern. The small
    // tolerance keeps rounding in the summed frame lengths from adding an extra frame.
    for (size_t i = 1; elapsed < 10.0 - 1e-4; ++i) {
        const float dt = frames[i % frames.size()];
        world.Step(dt);
        elapsed += dt;
    }
    // Ten seconds hold 100 periods of 0.1 s plus the shot at the start. A gun that restarted its
    // period in the frame it fired would fail at 24 frames a second: 0.1 s is 2.4 frames, rounded
    // up to 3, so it would shoot every 0.125 s and reach about 80.
    EXPECT_NEAR(shots.count, 101, 1);
}

INSTANTIATE_TEST_SUITE_P(Frames, FireRateOverUnevenFrames,
                         ::testing::Values(FramePattern{"Even60", {1.0f / 60.0f}},
                                           FramePattern{"Alternating30And90", {1.0f / 30.0f, 1.0f / 90.0f}},
                                           FramePattern{"Ragged", {0.013f, 0.047f, 0.021f, 0.007f, 0.033f}},
                                           FramePattern{"Slow24", {1.0f / 24.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponTest, FastARFiresOncePerNinetyMilliseconds)
{
    assets.perks.UnlockPerk(PerkType::FastAR);
    assets.level.defaultFireRate = 0.1f;
    Weapon* gun = rig.AddGun(WeaponType::AR, {}, 128);
    slowfire::TouchInputManager::Fire = true;

    // 900 frames of 0.01 s make 9 s, and 9 / 0.09 gives 100 periods plus the first shot. At the
    // unmodified 0.1 s the count would be about 91, outside the tolerance.
    world.StepFrames(9 * 100, 0.01f);

    EXPECT_FLOAT_EQ(gun->FireRateModifier(), 0.9f);
    EXPECT_NEAR(shots.count, 101, 1);
}

TEST_F(WeaponTest, FastAROnlyQuickensAssaultRifles)
{
    Weapon* rifle = rig.AddGun(WeaponType::AR);
    Weapon* smg = rig.AddGun(WeaponType::SMG);

    assets.perks.UnlockPerk(PerkType::FastAR); // unlocked while both are held

    // No frame is stepped after the unlock, so the modifier has to follow the perk at once for
    // guns already held.
    EXPECT_FLOAT_EQ(rifle->FireRateModifier(), 0.9f);
    EXPECT_FLOAT_EQ(smg->FireRateModifier(), 1.0f);
}

TEST_F(WeaponTest, PerkBonusesDoNotOutliveAPerkReset)
{
    assets.perks.UnlockPerk(PerkType::FastAR);
    Weapon* rifle = rig.AddGun(WeaponType::AR);
    ASSERT_FLOAT_EQ(rifle->FireRateModifier(), 0.9f);

    assets.perks.OnAfterDeserialize(); // a new run empties the perks
    rifle->SetEnabled(false);
    rifle->SetEnabled(true);

    EXPECT_FLOAT_EQ(rifle->FireRateModifier(), 1.0f);
}

struct DamageCase {
    int levelDamage;
    float expected;
};

class BulletDamageRounding : public WeaponTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(BulletDamageRounding, ModifiedDamageRoundsHalvesToEven)
{
    assets.perks.UnlockPerk(PerkType::APPistol); // damage factor 1.5
    assets.level.damage = GetParam().levelDamage;
    rig.AddGun(WeaponType::Pistol);
    slowfire::TouchInputManager::Fire = true;

    world.Step(kFrame);

    slowfire::Projectile* bullet = FiredBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->damage, GetParam().expected);
}

// 5 * 1.5 = 7.5 becomes 8, which rules out truncation to 7. 3 * 1.5 = 4.5 becomes 4, which tells
// half-to-even from rounding halves up to 5. 4 * 1.5 is exactly 6 and needs no rounding.
INSTANTIATE_TEST_SUITE_P(Cases, BulletDamageRounding,
                         ::testing::Values(DamageCase{5, 8.0f}, DamageCase{3, 4.0f}, DamageCase{4, 6.0f}));

struct PistolCase {
    const char* name;
    bool apPistol;
    bool slowMotion;
    float expectedModifier;
};

class PistolPerks : public WeaponTest, public ::testing::WithParamInterface<PistolCase> {};

TEST_P(PistolPerks, PistolSpecAddsHalfInSlowMotion)
{
    assets.perks.UnlockPerk(PerkType::PistolSpec);
    if (GetParam().apPistol)
        assets.perks.UnlockPerk(PerkType::APPistol);
    assets.level.damage = 10;
    Weapon* pistol = rig.AddReadyGun(WeaponType::Pistol);
    if (GetParam().slowMotion)
        rig.ManualReload(*pistol); // the free pistol reloads with any reserve, and slow motion starts
    ASSERT_EQ(slowfire::TimeManager::inSlowMo, GetParam().slowMotion);
    slowfire::TouchInputManager::Fire = true;

    world.Step(kFrame);

    EXPECT_FLOAT_EQ(pistol->DamageModifier(), GetParam().expectedModifier);
    slowfire::Projectile* bullet = FiredBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->damage, 10.0f * GetParam().expectedModifier);
}

// In slow motion the modifier is 2.0 with or without APPistol. Outside it PistolSpec gives
// nothing, and APPistol makes the difference between 1.5 and 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, PistolPerks,
                         ::testing::Values(PistolCase{"BothInSlowMotion", true, true, 2.0f},
                                           PistolCase{"BothOutside", true, false, 1.5f},
                                           PistolCase{"SpecAloneInSlowMotion", false, true, 2.0f},
                                           PistolCase{"SpecAloneOutside", false, false, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the pause through three states: not yet begun, in force, and over. ControlRecoilAuto is
// read after the step, so the shot that reaches the maximum still counts among those before the
// pause.
TEST_F(WeaponTest, AutomaticFirePausesAtMaximumSpreadUntilBackAtMinimum)
{
    Weapon* gun = rig.AddGun(WeaponType::AR, [](Weapon& w) {
        w.spreadPower = 100.0f;        // one degree per shot
        w.spreadDecreasePower = -50.0f; // half a degree back per frame
    });
    AimAutomaticallyAt(10.0f);

    int shotsBeforePause = -1;
    int shotsDuringPause = 0;
    bool paused = false;
    bool resumedAtMinimum = false;
    // Falling from 5 degrees to 1 at half a degree a frame takes about 8 frames. The cap of 120
    // ends the loop if the pause never lifts, and the assertion on resumedAtMinimum then fails.
    for (int frame = 0; frame < 120 && !resumedAtMinimum; ++frame) {
        const int before = shots.count;
        world.Step(kFrame);
        const bool fired = shots.count > before;
        if (!paused && gun->Spread().ControlRecoilAuto()) {
            paused = true;
            shotsBeforePause = shots.count;
            EXPECT_TRUE(fired) << "the pause starts with the shot that reached the maximum";
        } else if (paused && gun->Spread().ControlRecoilAuto()) {
            shotsDuringPause += fired ? 1 : 0;
        } else if (paused) {
            EXPECT_LE(gun->Spread().CurSpreadAngle(), gun->minSpreadAngle);
            resumedAtMinimum = true;
        }
    }

    // Four shots suffice only if no spread is lost between them; with decay during the burst the
    // fourth would stay below 5 degrees.
    EXPECT_EQ(shotsBeforePause, 4) << "1 to 5 degrees in steps of one";
    EXPECT_EQ(shotsDuringPause, 0);
    ASSERT_TRUE(resumedAtMinimum);
    world.StepFrames(2, kFrame);
    EXPECT_GT(shots.count, shotsBeforePause) << "automatic fire resumes at the minimum spread";
}

struct RangeCase {
    float distance;
    bool expectedTooFar;
};

class RangeReport : public WeaponTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RangeReport, TargetBeyondRangeIsReportedEveryFrameAndNotFiredAt)
{
    assets.level.maxEffectiveRange = 25.0f;
    Weapon* gun = rig.AddGun(WeaponType::AR);
    AimAutomaticallyAt(GetParam().distance);
    BoolLog inRange;
    // This event sends true when the target is too far, the opposite sense of IsInRange on the
    // decision, so the two expectations below are mirrored.
    Weapon::InRange.Add(&inRange, &BoolLog::Record);

    world.StepFrames(30, kFrame);

    ASSERT_EQ(inRange.values.size(), 30u);
    for (bool tooFar : inRange.values)
        EXPECT_EQ(tooFar, GetParam().expectedTooFar);
    EXPECT_EQ(gun->Decision().IsInRange(), !GetParam().expectedTooFar);
    EXPECT_EQ(shots.count > 0, !GetParam().expectedTooFar);
}

INSTANTIATE_TEST_SUITE_P(Cases, RangeReport, ::testing::Values(RangeCase{30.0f, true}, RangeCase{20.0f, false}));

TEST_F(WeaponTest, ADestroyedTargetIsNoTarget)
{
    assets.level.maxEffectiveRange = 25.0f;
    Weapon* gun = rig.AddGun(WeaponType::AR);
    GameObject* target = AimAutomaticallyAt(30.0f);
    BoolLog inRange;
    Weapon::InRange.Add(&inRange, &BoolLog::Record);
    world.Step(kFrame);
    ASSERT_TRUE(inRange.values.back());

    // The target stood at 30, beyond the range of 25. Once it is gone the gun must not go on
    // judging by the last distance it measured.
    world.Destroy(target);
    world.Step(kFrame);

    EXPECT_FALSE(inRange.values.back());
    EXPECT_TRUE(gun->Decision().IsInRange());
}

TEST_F(WeaponTest, SecondAkimboGunFiresHalfAPeriodLateWithoutRangeReportOrCameraKick)
{
    assets.level.defaultFireRate = 0.2f;
    auto* recoiler = world.CreateGameObject("Recoiler")->AddComponent<slowfire::Recoiler>();
    Weapon* second = rig.AddGun(WeaponType::Pistol);
    AimAutomaticallyAt(10.0f);
    slowfire::TouchInputManager::autoFire = false;
    BoolLog inRange;
    Weapon::InRange.Add(&inRange, &BoolLog::Record);
    world.Step(kFrame);
    second->SetAkimboIndex(2); // as the inventory pairs the guns
    constexpr float kStep = 1.0f / 64.0f;
    world.Step(kStep);
    // The reports so far came while the gun was the main one or was just changing over. They are
    // dropped so that an empty list speaks for the second gun alone.
    inRange.values.clear();

    slowfire::TouchInputManager::Fire = true;
    const double triggerDown = world.time.time + kStep;
    world.StepFrames(30, kStep);

    ASSERT_GE(shots.count, 1);
    // Half of 0.2 s is 0.1 s, or 6.4 steps of 1/64 s. The shot therefore falls seven steps after
    // the frame that first saw the trigger, at about 0.109 s, which is less than one step late.
    EXPECT_GE(shots.firstShotTime - triggerDown, 0.1 - 1e-4);
    EXPECT_LT(shots.firstShotTime - triggerDown, 0.1 + kStep);
    EXPECT_TRUE(inRange.values.empty());
    EXPECT_FALSE(recoiler->isRecoilling);
    EXPECT_EQ(recoiler->transform().localRotation(), engine::Quaternion::identity());
}

TEST_F(WeaponTest, SecondAkimboGunFiresAutomaticallyOnlyAtTargetsInItsRange)
{
    assets.level.maxEffectiveRange = 25.0f;
    Weapon* second = rig.AddGun(WeaponType::Pistol);
    GameObject* target = AimAutomaticallyAt(30.0f);
    world.Step(kFrame);
    second->SetAkimboIndex(2);
    shots.count = 0;

    world.StepFrames(30, kFrame);
    EXPECT_FALSE(second->Decision().IsInRange());
    EXPECT_EQ(shots.count, 0);

    // Nothing but the distance changes here, so the shots that follow are due to the second gun's
    // own range check.
    target->transform().SetPosition({0.0f, 0.0f, 20.0f});
    world.StepFrames(30, kFrame);
    EXPECT_TRUE(second->Decision().IsInRange());
    EXPECT_GT(shots.count, 0);
}

TEST_F(WeaponTest, MainGunFiresAtOnceAndKicksTheCamera)
{
    auto* recoiler = world.CreateGameObject("Recoiler")->AddComponent<slowfire::Recoiler>();
    rig.AddGun(WeaponType::Pistol);
    slowfire::TouchInputManager::Fire = true;

    world.Step(kFrame);

    EXPECT_EQ(shots.count, 1);
    // An upward pitch of 2 degrees may read as 358 in Euler angles. WrapAngle turns that into -2,
    // so the sign tells up from down.
    EXPECT_LT(engine::Mathf::WrapAngle(recoiler->transform().localEulerAngles().x), 0.0f); // pitched up
}

TEST_F(WeaponTest, KickShowsOnlyItsPositionPart)
{
    rig.AddGun(WeaponType::AR);
    slowfire::TouchInputManager::Fire = true;
    world.Step(kFrame);
    slowfire::TouchInputManager::Fire = false;

    engine::Transform& holder = rig.hands->transform();
    for (int frame = 0; frame < 5; ++frame) {
        world.Step(kFrame);
        // A holder already back at rest would pass this check for nothing. The position check
        // after the loop shows that the kick was still in effect while the angle was measured.
        EXPECT_LT(engine::Quaternion::Angle(holder.localRotation(), engine::Quaternion::identity()), 1e-3f);
    }
    EXPECT_GT(holder.localPosition().z, 0.0f) << "the holder was kicked along the kick offset";
}

TEST_F(WeaponTest, LevelIndexOutOfRangeIsClampedAndLogged)
{
    // Levels count from 1 and the gun has one, so 3 comes down to 1. The stats are compared by
    // address: the gun must point at the shared level asset, not at a copy.
    Weapon* gun = rig.AddGun(WeaponType::AR, [](Weapon& w) { w.levelIndex = 3; });

    EXPECT_EQ(gun->levelIndex, 1);
    EXPECT_EQ(gun->GetWeaponStats(), &assets.level);
    EXPECT_TRUE(log.Contains("out of range"));
}

TEST_F(WeaponTest, GunWithoutItemFiresAndGunOnTheGroundDoesNothing)
{
    Weapon* loose = rig.AddGun(WeaponType::AR);
    slowfire::TouchInputManager::Fire = true;
    world.Step(kFrame);
    EXPECT_EQ(shots.count, 1);

    // The trigger stays held from here to the end, so the silence that follows comes from the item
    // on the ground and not from missing input.
    auto* item = loose->gameObject().AddComponent<slowfire::Item>();
    item->OnGround = true;
    world.Step(kFrame); // the item's first frame drops the gun, which puts it away
    ASSERT_FALSE(loose->isActiveAndEnabled());
    loose->SetEnabled(true); // enabled where it lies, it finds its item
    BoolLog firing;
    Weapon::Firing.Add(&firing, &BoolLog::Record);
    world.StepFrames(30, kFrame);

    EXPECT_EQ(shots.count, 1);
    EXPECT_TRUE(firing.values.empty());
}

TEST_F(WeaponTest, EmptyBulletPoolFiresNothingAndSaysSoOnce)
{
    rig.AddGun(WeaponType::AR, {}, 0);
    slowfire::TouchInputManager::Fire = true;
    // A shot that finds no bullet must not be paid for, so the reserve is compared with its value
    // before the trigger acts. Thirty frames of held fire still log a single message.
    const float reserve = rig.ammo->totalAmmo;

    world.StepFrames(30, kFrame);

    EXPECT_EQ(shots.count, 0);
    EXPECT_EQ(rig.ammo->totalAmmo, reserve);
    EXPECT_EQ(log.Count("no free bullet"), 1);
}

// A special magazine of 30 bullets, and a reserve of five slow-motion shots (8 each).
TEST_F(WeaponTest, EmptyReserveWithBulletsInTheMagazineFiresNothingAndKeepsFiring)
{
    constexpr float kSlowMotionShot = 8.0f;
    Weapon* gun = rig.AddReadyGun(WeaponType::AR, [](Weapon& w) { w.defaultAmmoCost = 1.0f; });
    // A shot takes one bullet from the magazine and its cost from the reserve: 40 / 8 is five
    // shots, which leaves 30 - 5 = 25 bullets.
    rig.ammo->totalAmmo = 5 * kSlowMotionShot;
    rig.ManualReload(*gun);
    ASSERT_EQ(gun->Magazine().BulletInMag(), 30);
    slowfire::TouchInputManager::Fire = true;
    // The frame limits of this loop and the later one keep a gun that stops shooting from hanging
    // the test; the assertions after them catch that case.
    for (int frame = 0; frame < 2000 && rig.ammo->totalAmmo > 0.0f; ++frame)
        world.Step(kFrame);
    ASSERT_EQ(gun->Magazine().BulletInMag(), 25);
    ASSERT_TRUE(gun->Timing().IsFiring());
    shots.count = 0;

    world.StepFrames(10, kFrame);
    EXPECT_EQ(shots.count, 0);
    EXPECT_TRUE(gun->Timing().IsFiring());

    // Enough for the rest of the magazine, whose last shot costs 1 in normal time.
    rig.ammo->totalAmmo = 24 * kSlowMotionShot + 1.0f;
    for (int frame = 0; frame < 5000 && gun->Magazine().BulletInMag() > 0; ++frame)
        world.Step(kFrame);
    // The reserve was set to 24 * 8 + 1 = 193 for 25 bullets, so a shot charged at another rate
    // would leave bullets in the magazine or a remainder in the reserve.
    ASSERT_EQ(gun->Magazine().BulletInMag(), 0);
    ASSERT_FLOAT_EQ(rig.ammo->totalAmmo, 0.0f);
    world.Step(kFrame);
    EXPECT_FALSE(gun->Timing().IsFiring());
}

// Refuses the first readyAfter requests. With 2, the first and second request get null and the
// third gets the crosshair; with 0 the first is already answered.
struct CrosshairDesk {
    CrosshairDesk(World& world) : crosshair(world.CreateGameObject("crosshair")->AddComponent<slowfire::CrosshairController>()) {}
    slowfire::CrosshairController* crosshair;
    int asked = 0;
    int readyAfter = 2;
    slowfire::SpreadCrosshair* Answer(int) { return ++asked > readyAfter ? crosshair : nullptr; }
};

TEST_F(WeaponTest, CrosshairIsAskedForAgainUntilOneIsGiven)
{
    CrosshairDesk desk(world);
    Weapon::OnRequestCrosshair.Add(&desk, &CrosshairDesk::Answer);
    Weapon* gun = rig.AddGun(WeaponType::AR);

    world.StepFrames(2, kFrame);
    EXPECT_EQ(gun->CurrentCrosshair(), nullptr);

    world.StepFrames(3, kFrame);
    EXPECT_EQ(gun->CurrentCrosshair(), desk.crosshair);
    // Five frames have passed but only three requests came, so the gun stops asking once it holds
    // a crosshair. The spreads below are its 1 and 5 degrees times 100.
    EXPECT_EQ(desk.asked, 3);
    EXPECT_FLOAT_EQ(desk.crosshair->defaultSpread, 100.0f);
    EXPECT_FLOAT_EQ(desk.crosshair->maxSpread, 500.0f);
}

struct Counter {
    int count = 0;
    void Count() { ++count; }
};

TEST_F(WeaponTest, AccurateSMGHalvesRestingSpreadAndGrowthAndTellsTheCrosshair)
{
    CrosshairDesk desk(world);
    desk.readyAfter = 0;
    Weapon::OnRequestCrosshair.Add(&desk, &CrosshairDesk::Answer);
    Weapon* smg = rig.AddGun(WeaponType::SMG);
    // The gun gets its crosshair in this frame. No step follows the unlock, so the unlock itself
    // must pass the new resting spread on: 0.5 degrees, shown as 50.
    world.Step(kFrame);

    assets.perks.UnlockPerk(PerkType::AccurateSMG);

    EXPECT_FLOAT_EQ(smg->Spread().CurrentMinSpread(), 0.5f);
    EXPECT_FLOAT_EQ(smg->Spread().SpreadAngleAmmount(), 0.01f);
    EXPECT_FLOAT_EQ(desk.crosshair->defaultSpread, 50.0f);
}

TEST_F(WeaponTest, AkimboDoublesOnlyTheSMGMaximumSpreadUntilDisabled)
{
    Weapon* smg = rig.AddGun(WeaponType::SMG);
    Weapon* rifle = rig.AddGun(WeaponType::AR);

    // No step lies between the event and the checks, so the change from 5 to 10 degrees has to be
    // immediate.
    slowfire::WeaponManager::OnAkimbo.Raise();
    EXPECT_FLOAT_EQ(smg->maxSpreadAngle, 10.0f);
    EXPECT_FLOAT_EQ(rifle->maxSpreadAngle, 5.0f);

    slowfire::WeaponManager::OnAkimboDisable.Raise();
    EXPECT_FLOAT_EQ(smg->maxSpreadAngle, 5.0f);
}

TEST_F(WeaponTest, LastSpecialBulletEndsTheSpecialMagazineOnce)
{
    Weapon* gun = rig.AddReadyGun(WeaponType::AR, [](Weapon& w) { w.magSize = 2; });
    Counter finished;
    Weapon::OnFinishSpecialMag.Add(&finished, &Counter::Count);
    rig.ManualReload(*gun);
    ASSERT_EQ(gun->Magazine().BulletInMag(), 2);
    ASSERT_TRUE(gun->Magazine().SpecialMagIn());

    rig.FireShots(2);
    // Shooting on after the second bullet shows that the count stays at 0 and that later shots do
    // not raise the finish event again.
    slowfire::TouchInputManager::Fire = true;
    world.StepFrames(60, kFrame); // the reserve's shots go on

    EXPECT_EQ(gun->Magazine().BulletInMag(), 0);
    EXPECT_FALSE(gun->Magazine().SpecialMagIn());
    EXPECT_EQ(finished.count, 1);
}

TEST_F(WeaponTest, PuttingAGunAwayEndsItsSpecialMagazine)
{
    Weapon* gun = rig.AddReadyGun(WeaponType::AR, [](Weapon& w) { w.magSize = 5; });
    Counter finished;
    Weapon::OnFinishSpecialMag.Add(&finished, &Counter::Count);
    rig.ManualReload(*gun);
    ASSERT_EQ(gun->Magazine().BulletInMag(), 5);
    ASSERT_TRUE(gun->Magazine().SpecialMagIn());

    // No frame follows, so the magazine must end inside this call. Its five unused bullets are
    // dropped, not kept for the gun's return.
    gun->gameObject().SetActive(false);

    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(gun->Magazine().BulletInMag(), 0);
    EXPECT_FALSE(gun->Magazine().SpecialMagIn());
}

} // namespace

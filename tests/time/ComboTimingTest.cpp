/*
 * Drives the combo challenge that follows a completed hit pattern: a wait, then a window in which
 * a press of fire earns a combo shot. The fixture completes the pattern by raising the hit
 * manager's event, presses fire a chosen number of real seconds later and steps the world on. It
 * then compares the logged combo events and their times, the bullets in flight told apart by
 * damage, and a count of normal shots. Times run from the completion: the wait ends at 0.5 and the
 * window closes at 1.5.
 */
#include "support/rig/GunRig.h"

#include "core/ObjectPooler.h"
#include "platform/core/LogCapture.h"
#include "player/TouchInputManager.h"
#include "time/ComboTiming.h"
#include "time/LocationHitManager.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/ComboBurstShot.h"
#include "weapons/ComboGrenadeShot.h"
#include "weapons/Grenade.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using slowfire::ComboTiming;
using slowfire::Weapon;
using testing_support::GunRig;
using testing_support::kRigFrame;

namespace {

constexpr float kComboDamage = 20.0f; // the rig's combo shots

// The combo events of every gun, with the gun and the real time they came at.
struct ComboLog {
    struct Entry {
        std::string event;
        const GameObject* gun;
        double at;
    };
    // Has to be set before a combo event is raised, since the handlers read the clock through it
    // with no null check.
    engine::World* world = nullptr;
    std::vector<Entry> entries;

    void Start(const GameObject& gun) { entries.push_back({"OnStart", &gun, world->time.unscaledTime}); }
    void Success(const GameObject& gun) { entries.push_back({"OnSuccess", &gun, world->time.unscaledTime}); }
    void End(const GameObject& gun) { entries.push_back({"OnEnd", &gun, world->time.unscaledTime}); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Entry& e : entries)
            names.push_back(e.event);
        return names;
    }
};

class ComboTimingTest : public ::testing::Test {
protected:
    ComboTimingTest()
    {
        combos.world = &world;
        ComboTiming::OnStart.Add(&combos, &ComboLog::Start);
        ComboTiming::OnSuccess.Add(&combos, &ComboLog::Success);
        ComboTiming::OnEnd.Add(&combos, &ComboLog::End);
        // Counts normal fire: it stays at 0 while a combo burst is in the air, so a combo bullet
        // does not add to it.
        Weapon::OnFire.Add(&gunShots, [count = &gunShots] { ++*count; });
    }

    // Static because it runs in rig's member initializer, before the fixture is fully built.
    static GunRig::Scene Scene()
    {
        GunRig::Scene scene = GunRig::TimeScene();
        scene.combos = true;
        return scene;
    }

    // The pattern completed: the challenge opens at this real time.
    double Complete()
    {
        slowfire::LocationHitManager::OnSuccess.Raise();
        return world.time.unscaledTime;
    }

    // A press of fire ('seconds' after now), released the next frame.
    void PressAfter(float seconds)
    {
        // The call takes 'seconds' plus two frames, one with fire down and one with it up; later
        // times in a test include those two.
        rig.StepSeconds(seconds);
        rig.PressFire();
        world.Step(kRigFrame);
        rig.ReleaseFire();
        world.Step(kRigFrame);
    }

    // Combo bullets in flight, told from the gun's own by their damage.
    int Flying(float damage = kComboDamage) const
    {
        int flying = 0;
        for (const slowfire::Projectile* bullet : world.FindObjectsOfType<slowfire::Projectile>())
            flying += bullet->damage == damage ? 1 : 0;
        return flying;
    }

    // The logs outlive the world, whose teardown still ends challenges.
    testing_support::GunAssets assets;
    ComboLog combos;
    int gunShots = 0;
    engine::World world;
    engine::LogCapture log;
    GunRig rig{world, assets, Scene()};
};

// Wait 0.5, window 1 (real seconds): too early, in the window, or no press at all.
TEST_F(ComboTimingTest, APressDuringTheWaitFailsAndTheWindowStillEndsLater)
{
    GunRig::ComboGun combo = rig.AddComboGun();
    world.Step(kRigFrame);
    const double start = Complete();

    // 0.3 lies inside the 0.5 wait, so the press fails the challenge. The 1.5 that follow carry
    // the clock past 1.8, beyond the close at 1.5, where the second OnEnd is due.
    PressAfter(0.3f);
    rig.StepSeconds(1.5f);

    EXPECT_EQ(combos.Names(), (std::vector<std::string>{"OnStart", "OnEnd", "OnEnd"}));
    EXPECT_NEAR(combos.entries[1].at - start, 0.3, 2 * kRigFrame) << "at once";
    EXPECT_NEAR(combos.entries[2].at - start, 1.5, 2 * kRigFrame) << "and again when the window closes";
    EXPECT_EQ(Flying(), 0) << "no combo shot";
}

TEST_F(ComboTimingTest, APressInTheWindowFiresTheComboBurstAndHoldsNormalFireUntilTheWindowCloses)
{
    GunRig::ComboGun combo = rig.AddComboGun();
    world.Step(kRigFrame);
    const double start = Complete();

    // The press at 0.8 falls between 0.5 and 1.5. Fire is then pressed again and held: 0.6 more
    // reaches about 1.4, with the window still open and the gun silent, and another 0.2 reaches
    // about 1.6, where the held press turns into normal fire.
    PressAfter(0.8f);
    rig.PressFire();
    rig.StepSeconds(0.6f);
    EXPECT_EQ(gunShots, 0) << "combo mode holds the gun's own fire";
    EXPECT_EQ(Flying(), 5);
    rig.StepSeconds(0.2f);

    EXPECT_EQ(combos.Names(), (std::vector<std::string>{"OnStart", "OnSuccess", "OnEnd"}));
    EXPECT_NEAR(combos.entries[2].at - start, 1.5, 2 * kRigFrame);
    EXPECT_GT(gunShots, 0) << "normal fire again after the window";
}

TEST_F(ComboTimingTest, NoPressEndsTheChallengeWhenTheWindowCloses)
{
    rig.AddComboGun();
    world.Step(kRigFrame);
    const double start = Complete();

    rig.StepSeconds(2.0f);

    EXPECT_EQ(combos.Names(), (std::vector<std::string>{"OnStart", "OnEnd"}));
    EXPECT_NEAR(combos.entries[1].at - start, 1.5, 2 * kRigFrame);
}

// The pattern completed again during the wait is no second challenge: the press in the first
// window succeeds, and the window is not cut short.
TEST_F(ComboTimingTest, ACompletionDuringAChallengeStartsNoOther)
{
    rig.AddComboGun();
    world.Step(kRigFrame);
    const double start = Complete();
    // A restarted challenge would wait until 0.8 and close at 1.8. The press at about 0.6 would
    // then be too early and the OnEnd 0.3 late, so both checks below tell the cases apart.
    rig.StepSeconds(0.3f);
    Complete();

    PressAfter(0.3f);
    rig.StepSeconds(1.5f);

    EXPECT_EQ(combos.Names(), (std::vector<std::string>{"OnStart", "OnSuccess", "OnEnd"}));
    EXPECT_NEAR(combos.entries[2].at - start, 1.5, 2 * kRigFrame);
}

// A timing put away inside the window ends its challenge: the gun is out of combo mode.
TEST_F(ComboTimingTest, ATimingDisabledInTheWindowEndsTheChallenge)
{
    GunRig::ComboGun combo = rig.AddComboGun();
    world.Step(kRigFrame);
    Complete();
    PressAfter(0.8f);
    ASSERT_TRUE(combo.gun->Decision().InComboMode());

    // No step follows, so the checks hold only if disabling ends the challenge within this call.
    combo.timing->SetEnabled(false);

    EXPECT_EQ(combos.Names(), (std::vector<std::string>{"OnStart", "OnSuccess", "OnEnd"}));
    EXPECT_FALSE(combo.gun->Decision().InComboMode());
    rig.PressFire();
    world.Step(kRigFrame);
    EXPECT_EQ(gunShots, 1);
}

TEST_F(ComboTimingTest, TheGunsOfAnAkimboPairEachFireTheirOwnComboOncePerPress)
{
    GunRig::ComboGun main = rig.AddComboGun();
    GunRig::ComboGun second = rig.AddComboGun();
    // 21 against 20 lets Flying count the two guns' bullets separately. A press taken twice by one
    // gun would show as more than five bullets of its damage.
    second.burst->damage = kComboDamage + 1.0f;
    world.Step(kRigFrame);
    rig.Pair(*main.gun, *second.gun);
    Complete();

    PressAfter(0.8f);
    rig.StepSeconds(0.6f);

    EXPECT_EQ(Flying(), 5);
    EXPECT_EQ(Flying(kComboDamage + 1.0f), 5);
    int successes = 0;
    for (const ComboLog::Entry& e : combos.entries)
        successes += e.event == "OnSuccess" ? 1 : 0;
    EXPECT_EQ(successes, 2) << "one for each gun";
}

// In combo mode with the reserve empty, the reserve is still asked: it says so.
TEST_F(ComboTimingTest, AnEmptyReserveIsToldInComboMode)
{
    GunRig::ComboGun combo = rig.AddComboGun(false, {0, 0, 1}, 5, [](Weapon& w) { w.defaultAmmoCost = 1.0f; });
    world.Step(kRigFrame);
    Complete();
    PressAfter(0.8f);
    ASSERT_TRUE(combo.gun->Decision().InComboMode());
    // Emptied after the success, so the combo has already been earned; with a cost of 1 per shot
    // the next press finds nothing to pay with.
    rig.ammo->totalAmmo = 0.0f;
    int told = 0;
    slowfire::AmmoManager::OnNoAmmo.Add(&told, [count = &told] { ++*count; });

    rig.PressFire();
    world.Step(kRigFrame);

    EXPECT_EQ(told, 1);
    // The event is static and holds a pointer to the local counter, so the handler must go before
    // the test returns.
    slowfire::AmmoManager::OnNoAmmo.RemoveAll(&told);
}

// Five bullets 0.1 real seconds apart, in slow motion as at full speed.
TEST_F(ComboTimingTest, AComboBurstSpacesItsBulletsInRealTimeInSlowMotion)
{
    GunRig::ComboGun combo = rig.AddComboGun();
    world.Step(kRigFrame);
    // At 0.05 a gap of 0.1 game seconds would last 2 real seconds, so a burst timed by the scaled
    // clock would still be at its first bullet when the loop ends.
    world.time.timeScale = 0.05f;
    Complete();
    PressAfter(0.8f);

    std::vector<int> flying;
    // The count is taken before the step: the readings fall at about 0, 0.1, 0.2, 0.3 and 0.4
    // after the first bullet, and the last step lets the burst finish.
    for (int i = 0; i < 5; ++i) {
        flying.push_back(Flying());
        rig.StepSeconds(0.1f);
    }

    EXPECT_EQ(flying, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(combo.burst->inBurst);
}

struct EmptyPoolCase {
    const char* name;
    bool grenade;
};

class ComboEmptyPool : public ComboTimingTest, public ::testing::WithParamInterface<EmptyPoolCase> {};

// A pool with nothing free fires nothing; the burst still starts and ends.
TEST_P(ComboEmptyPool, FiresNothing)
{
    GunRig::ComboGun combo = rig.AddComboGun(GetParam().grenade);
    world.Step(kRigFrame);
    // The grenade pointer is null on a burst gun, which picks the branch; the casts give both
    // branches the common base that holds bulletIndex.
    slowfire::ComboShot* shot = combo.grenade ? static_cast<slowfire::ComboShot*>(combo.grenade)
                                              : static_cast<slowfire::ComboShot*>(combo.burst);
    shot->bulletIndex = 7; // no such entry
    int bursts = 0;
    slowfire::ComboBurstShot::OnBurstEnd.Add(&bursts, [count = &bursts] { ++*count; });
    Complete();

    PressAfter(0.8f);
    rig.StepSeconds(1.0f);

    EXPECT_EQ(Flying(), 0);
    // A grenade is no burst and raises no OnBurstEnd; the burst gun raises it once even though no
    // bullet left.
    EXPECT_EQ(bursts, GetParam().grenade ? 0 : 1);
    slowfire::ComboBurstShot::OnBurstEnd.RemoveAll(&bursts);
}

INSTANTIATE_TEST_SUITE_P(Shots, ComboEmptyPool,
                         ::testing::Values(EmptyPoolCase{"Burst", false}, EmptyPoolCase{"Grenade", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComboTimingTest, AComboGrenadeLeavesTheMuzzleOnASuccess)
{
    GunRig::ComboGun combo = rig.AddComboGun(true);
    world.Step(kRigFrame);
    Complete();

    PressAfter(0.8f);

    const std::vector<slowfire::Grenade*> grenades = world.FindObjectsOfType<slowfire::Grenade>();
    ASSERT_EQ(grenades.size(), 1u);
    EXPECT_FLOAT_EQ(grenades[0]->speed, 50.0f);
    EXPECT_FLOAT_EQ(grenades[0]->damage, 20.0f);
}

} // namespace

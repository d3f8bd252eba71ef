/*
 * Fires the content's enemy guns without an enemy around them and checks rate, pellets, events and
 * bad level settings. A gun is spawned with its settings applied before it wakes, then stepped one
 * frame, and is fired by holding its trigger or by a single direct shot. Results are read from the
 * gun's own shot event, its magazine count and the projectiles active in the world.
 */
#include "EnemyLevel.h"

#include "enemies/EnemyProjectile.h"
#include "enemies/EnemyRifle.h"
#include "enemies/EnemyShotgun.h"
#include "platform/core/GameObject.h"
#include "signals/WeaponSignals.h"
#include "support/Recorder.h"
#include "weapons/WeaponLevelStats.h"

#include <array>
#include <vector>

namespace enemytest {
namespace {

using engine::GameObject;
using slowfire::EnemyProjectile;
using slowfire::EnemyWeapon;

// The content's enemy guns on their own at 1 m over the floor, aiming along +z at nothing.
class EnemyGunTest : public EnemyLevel {
protected:
    // The configure callback gets the gun component itself and runs inside the spawn's build
    // block, so values such as the level index are in place before the gun first reads them. The
    // Gun type must sit on the template's root object, since the callback dereferences it
    // unchecked.
    template <class Gun>
    Gun* SpawnGun(std::string_view templateName, const std::function<void(Gun&)>& configure = {})
    {
        GameObject* object = SpawnEnemy(templateName, {0, 1, 0}, 0.0f, [&](GameObject& gun) {
            if (configure)
                configure(*gun.GetComponent<Gun>());
        });
        world.Step(kFrame);
        return object->GetComponent<Gun>();
    }

    std::vector<EnemyProjectile*> FlyingRounds() const
    {
        std::vector<EnemyProjectile*> flying;
        // Rounds that are switched off are left out, so only those in flight count as fired.
        for (EnemyProjectile* round : world.FindObjectsOfType<EnemyProjectile>())
            if (round->isActiveAndEnabled())
                flying.push_back(round);
        return flying;
    }
};

// Keeps the game time of each shot. The world pointer must be set before the first Record call,
// and the object must outlive the shooting because the rifle's event calls into it.
struct ShotTimes {
    const engine::World* world = nullptr;
    std::vector<double> times;
    void Record() { times.push_back(world->time.time); }
};

TEST_F(EnemyGunTest, ARifleHeldOnFiresAtItsLevelRateOverUnevenFramesAndStopsAtOnce)
{
    auto* rifle = SpawnGun<slowfire::EnemyRifle>("EnemyRifleGun");
    ASSERT_NE(rifle, nullptr);
    const float period = rifle->currentLevel()->defaultFireRate;
    ShotTimes shots{&world, {}};
    rifle->OnShoot.Add(&shots, &ShotTimes::Record);
    const double start = world.time.time;
    rifle->SetStartShootingBool(true);
    // The five frames add up to 0.125 s and then repeat. The longest, 0.05 s, is also the most a
    // shot may be late, which is the upper bound checked below.
    constexpr std::array kFrames{0.011f, 0.037f, 0.023f, 0.05f, 0.004f};
    for (int frame = 0; world.time.time - start < 5.0 * period; ++frame)
        world.Step(kFrames[static_cast<size_t>(frame) % kFrames.size()]);
    ASSERT_EQ(shots.times.size(), 5u);
    for (size_t k = 0; k < shots.times.size(); ++k) {
        // Each shot lands in the first frame at or past its slot: the lateness never adds up.
        const double due = start + static_cast<double>(k) * period;
        EXPECT_GE(shots.times[k], due - 1e-6) << "shot " << k;
        EXPECT_LT(shots.times[k], due + 0.05 + 1e-6) << "shot " << k;
    }
    rifle->SetStartShootingBool(false);
    // Two whole periods are long enough for a gun that ignored the release to fire again.
    Run(2.0f * period);
    EXPECT_EQ(shots.times.size(), 5u);
    EXPECT_FALSE(rifle->isFiring);
    EXPECT_EQ(rifle->bulletInMag, rifle->magSize - 5);
}

TEST_F(EnemyGunTest, AShotgunShotIsTwelvePelletsEachWithTheFullLevelDamage)
{
    auto* shotgun = SpawnGun<slowfire::EnemyShotgun>("EnemyShotgunGun");
    ASSERT_NE(shotgun, nullptr);
    // The pellets are counted with no frame in between, before they can fly off or hit anything.
    shotgun->ShootOnce();
    const std::vector<EnemyProjectile*> pellets = FlyingRounds();
    ASSERT_EQ(pellets.size(), 12u);
    for (const EnemyProjectile* pellet : pellets) {
        // The damage is not divided among the pellets: with a level damage of 5, twelve hits would
        // take 60.
        EXPECT_FLOAT_EQ(pellet->damage, static_cast<float>(shotgun->currentLevel()->damage));
        EXPECT_FLOAT_EQ(pellet->transform().localScale().x, shotgun->projectileSize);
    }
    EXPECT_EQ(shotgun->bulletInMag, shotgun->magSize) << "the shotgun does not count its magazine";
}

// An enemy's shot is not the player's: no shot freeze, no player-gun events.
TEST_F(EnemyGunTest, AnEnemyShotRaisesNoneOfThePlayerGunsEvents)
{
    testing_support::EventRecorder<> fire(slowfire::WeaponSignals::OnFire);
    testing_support::EventRecorder<> freeze(slowfire::WeaponSignals::OnTriggerStopTime);
    testing_support::EventRecorder<> specialMag(slowfire::WeaponSignals::OnFinishSpecialMag);
    // Both guns are spawned while the list is built, before the loop body first runs, and after
    // the recorders are listening.
    for (EnemyWeapon* gun : std::initializer_list<EnemyWeapon*>{SpawnGun<slowfire::EnemyRifle>("EnemyRifleGun"),
                                                                SpawnGun<slowfire::EnemyShotgun>("EnemyShotgunGun")}) {
        gun->SetStartShootingBool(true);
        Run(0.5f);
        EXPECT_FALSE(FlyingRounds().empty());
        gun->SetStartShootingBool(false);
    }
    EXPECT_EQ(fire.count(), 0);
    EXPECT_EQ(freeze.count(), 0);
    EXPECT_EQ(specialMag.count(), 0);
}

TEST_F(EnemyGunTest, ALevelIndexOutOfItsListIsLoggedAndTheGunDoesNotFire)
{
    for (int levelIndex : {0, 2, -3}) {
        // An empty log makes each pass prove its own message, not one left by the index before.
        log.Clear();
        auto* rifle = SpawnGun<slowfire::EnemyRifle>("EnemyRifleGun", [levelIndex](slowfire::EnemyRifle& gun) {
            gun.levelIndex = levelIndex;
        });
        EXPECT_TRUE(log.Contains("no level " + std::to_string(levelIndex))) << levelIndex;
        EXPECT_EQ(rifle->currentLevel(), nullptr);
        {
            // The inner block ends the recorder's life before the rifle that owns the event is
            // destroyed.
            testing_support::EventRecorder<> shots(rifle->OnShoot);
            rifle->SetStartShootingBool(true);
            Run(1.0f);
            EXPECT_EQ(shots.count(), 0) << levelIndex;
        }
        world.Destroy(&rifle->gameObject());
        world.Step(kFrame);
    }
}

} // namespace
} // namespace enemytest

#include "AllocationCounter.h"
#include "core/ObjectPooler.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/TouchInputManager.h"
#include "weapons/Item.h"
#include "records/PlayerLoadout.h"
#include "records/WeaponInventory.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "ui/UIManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLevelStats.h"
#include "weapons/WeaponManager.h"

#include <benchmark/benchmark.h>

#include <deque>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kGunCount = 4;

// The hands' side of play: a loadout of three guns built from templates, a fourth gun lying
// in reach with the pickup prompt shown, the weapon button and the reserve.
struct HandsScene {
    HandsScene()
        : bullet{"bullet", BuildBullet}
    {
        engine::PhysicsWorld::Ensure(world);
        inventory.weaponCollection.push_back({0, nullptr});
        for (int id = 1; id <= kGunCount; ++id) {
            guns.push_back({"gun", [this, id](engine::World& w) { return BuildGun(w, id); }});
            inventory.weaponCollection.push_back({id, &guns.back()});
        }
        inventory.Initialize();
        world.BeginBuild();
        world.CreateGameObject("TimeManager")->AddComponent<slowfire::TimeManager>();
        world.CreateGameObject("WeaponButton")->AddComponent<slowfire::HoldOverdrive>();
        auto* ui = world.CreateGameObject("UIManager")->AddComponent<slowfire::UIManager>();
        ui->weaponSelection = world.CreateGameObject("WeaponSelection");
        engine::GameObject* handsObject = world.CreateGameObject("Hands");
        hands = handsObject->AddComponent<slowfire::WeaponManager>();
        hands->inventory = &inventory;
        hands->currentLoadout = &loadout;
        hands->defaultLoadout = {1, 2, 3};
        handsObject->AddComponent<engine::SphereCollider>()->isTrigger = true;
        handsObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
        world.CreateGameObject("AmmoManager")->AddComponent<slowfire::AmmoManager>()->maxAmmo = 1e9f;
        world.EndBuild();
        world.Step(kFrame);
        engine::GameObject* lying = world.Instantiate(guns.back(), {0.0f, 0.0f, 0.6f}, engine::Quaternion::identity());
        lying->GetComponent<slowfire::Item>()->DropWeapon(true, false);
        world.StepFrames(30, kFrame);
    }

    // A real bullet: it flies its range and goes back to the gun's pool.
    static engine::GameObject* BuildBullet(engine::World& w)
    {
        engine::GameObject* shot = w.CreateGameObject("bullet");
        auto* projectile = shot->AddComponent<slowfire::Projectile>();
        engine::GameObject* graphic = w.CreateGameObject("graphic");
        graphic->transform().SetParent(&shot->transform(), false);
        projectile->graphic = graphic;
        return shot;
    }

    engine::GameObject* BuildGun(engine::World& w, int id)
    {
        engine::GameObject* gun = w.CreateGameObject("gun");
        gun->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.8f};
        gun->AddComponent<slowfire::Item>()->weaponID = id;
        gun->AddComponent<slowfire::ObjectPooler>()->itemsToPool.push_back({&bullet, 64, false});
        auto* weapon = gun->AddComponent<slowfire::Weapon>();
        weapon->defaultAmmoCost = id == 1 ? 0.0f : 1.0f;
        weapon->levels = {&level};
        return gun;
    }

    slowfire::WeaponLevelStats level;
    slowfire::WeaponInventory inventory;
    slowfire::PlayerLoadout loadout;
    engine::Template bullet;
    std::deque<engine::Template> guns;
    engine::World world;
    engine::ScriptedInput input{world};
    slowfire::WeaponManager* hands = nullptr;
};

void ReportAllocations(benchmark::State& state, uint64_t before, int framesPerIteration)
{
    state.counters["allocations/frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                          static_cast<double>(state.iterations() * framesPerIteration);
}

// One frame of firing beside a gun on the floor: the held gun fires and draws on the reserve,
// the hands check the gun in reach every physics step.
void BM_HandsFrameFiringBesideAGun(benchmark::State& state)
{
    HandsScene scene;
    int shots = 0;
    slowfire::Weapon::OnFire.Add(&shots, [count = &shots] { ++*count; });
    slowfire::TouchInputManager::Fire = true;
    scene.world.StepFrames(120, kFrame);
    const uint64_t before = bench::AllocationCount();
    const int shotsBefore = shots;
    for (auto _ : state)
        scene.world.Step(kFrame);
    ReportAllocations(state, before, 1);
    state.counters["shots/frame"] = static_cast<double>(shots - shotsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HandsFrameFiringBesideAGun);

// Ten frames with a tap of the weapon button: press, hold, release and the swap to the next gun.
void BM_TapSwapsTheGun(benchmark::State& state)
{
    HandsScene scene;
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        scene.input.PressButton("Change Weapon");
        scene.world.StepFrames(5, kFrame);
        scene.input.ReleaseButton("Change Weapon");
        scene.world.StepFrames(5, kFrame);
    }
    ReportAllocations(state, before, 10);
}
BENCHMARK(BM_TapSwapsTheGun);

} // namespace

BENCHMARK_MAIN();

#include "AllocationCounter.h"
#include "Game.h"
#include "core/IntVariable.h"
#include "core/ObjectPooler.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quaternion.h"
#include "player/TouchInputManager.h"
#include "time/TimeManager.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"
#include "world/Target.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using slowfire::Game;

constexpr int kTargets = 200;
constexpr int kTargetColumns = 20;
constexpr int kLauncherBullets = 440; // with the two guns' own, about 500 in flight
constexpr float kBulletSpeed = 130.0f;
constexpr float kBulletRange = 40.0f;
constexpr int kWarmUpFrames = 600;

// Hits reported by the bullets, to show they fly and strike.
struct HitTally {
    HitTally() { slowfire::Projectile::OnHitInfo.Add(this, &HitTally::OnHit); }
    ~HitTally() { slowfire::Projectile::OnHitInfo.RemoveAll(this); }
    HitTally(const HitTally&) = delete;
    HitTally& operator=(const HitTally&) = delete;
    void OnHit(int, engine::GameObject*) { ++hits; }
    int64_t hits = 0;
};

std::string BenchDataDir() { return (std::filesystem::temp_directory_path() / "slowfire-heavy-bench").string(); }

// The range from content/ with 200 training targets in rows behind the firing line, the
// player holding two SMGs (akimbo) in slow motion with automatic fire and the fire button
// held, and a launcher on the firing line keeping its pooled bullets in flight at the
// targets: about 500 bullets fly at once.
class HeavyRange {
public:
    bool Load()
    {
        if (!game.Load())
            return false;
        game.SetScreenSize(1280, 720);
        engine::World& w = game.world();
        const engine::Template* target = game.content().FindTemplate("TrainingTarget");
        const engine::Template* bullet = game.content().FindTemplate("PlayerBullet");
        if (!target || !bullet)
            return false;
        w.BeginBuild();
        for (int i = 0; i < kTargets; ++i) {
            const float x = -9.5f + static_cast<float>(i % kTargetColumns);
            const float z = 14.0f + 1.5f * static_cast<float>(i / kTargetColumns);
            engine::GameObject* placed = w.Instantiate(*target, {x, 1.55f, z}, engine::Quaternion::identity());
            placed->GetComponent<slowfire::Target>()->maxHealth = 1.0e9f; // stands all run
        }
        launcher = w.CreateGameObject("Launcher")->AddComponent<slowfire::ObjectPooler>();
        launcher->itemsToPool.push_back({bullet, kLauncherBullets, false});
        w.EndBuild();
        noCoolDown.RuntimeValue = 1;
        noCoolDown.InitialValue = 1;
        slowfire::TouchInputManager* controls = slowfire::TouchInputManager::Instance();
        if (!controls || !controls->fireControlType)
            return false;
        controls->fireControlType->InitialValue = 1; // automatic fire
        controls->UpdateFireControlType();
        return true;
    }

    // Two SMGs in the hands: the loadout's SMG in the main hand, the stand's as the second.
    bool GoAkimboWithSMGs()
    {
        slowfire::WeaponManager* hands = slowfire::WeaponManager::Instance();
        if (!hands)
            return false;
        for (int i = 0; i < 4 && !HoldsSMG(hands->HeldGun(false)); ++i) {
            hands->SwapWeapon();
            game.Step(Game::kFrameSeconds);
        }
        hands->weaponAvailable = game.world().Find("SMG Pickup");
        hands->SwitchWeapon(true);
        game.Step(Game::kFrameSeconds);
        return HoldsSMG(hands->HeldGun(false)) && HoldsSMG(hands->HeldGun(true));
    }

    void Frame()
    {
        KeepInSlowMotion();
        Launch();
        game.Step(Game::kFrameSeconds);
    }

    int BulletsInFlight()
    {
        int flying = 0;
        for (const slowfire::Projectile* p : game.world().FindObjectsOfType<slowfire::Projectile>())
            flying += p->gameObject().activeInHierarchy() ? 1 : 0;
        return flying;
    }

    Game game{5, BenchDataDir(), slowfire::SoundOutput::Silent};
    engine::ScriptedInput input{game.world()};

private:
    static bool HoldsSMG(const slowfire::Weapon* gun)
    {
        return gun && gun->currentWeaponType == slowfire::WeaponType::SMG;
    }

    void KeepInSlowMotion()
    {
        slowfire::TimeManager* time = game.world().FindObjectOfType<slowfire::TimeManager>();
        if (!time)
            return;
        time->unlockSlowMoCoolDown = &noCoolDown;
        time->timeStopDuration = freezeSeconds;
        if (!slowfire::TimeManager::inSlowMo)
            time->DoSlowMotion();
    }

    // Every free bullet of the launcher goes again, from the firing line at a target row.
    void Launch()
    {
        while (engine::GameObject* bullet = launcher->GetPooledObject(0)) {
            const float x = -9.5f + static_cast<float>(next_ % kTargetColumns);
            const float aimZ = 14.0f + 1.5f * static_cast<float>((next_ / kTargetColumns) % (kTargets / kTargetColumns));
            ++next_;
            const engine::Vector3 from{x * 0.5f, 1.5f, 8.0f};
            const engine::Vector3 to{x, 1.55f, aimZ};
            auto* projectile = bullet->GetComponent<slowfire::Projectile>();
            projectile->speed = kBulletSpeed;
            projectile->range = kBulletRange;
            bullet->transform().SetPositionAndRotation(from, engine::Quaternion::LookRotation(to - from));
            bullet->SetActive(true);
        }
    }

    slowfire::ObjectPooler* launcher = nullptr;
    slowfire::IntVariable noCoolDown;

public:
    // The real-time freeze after each slow-motion shot; 0 keeps the world moving at 0.05.
    float freezeSeconds = 0.5f;

private:
    int next_ = 0;
};

// range(0): the freezes as the game has them (with both guns firing, time mostly stands
// still); range(1): no freeze, so the bullets fly on at 0.05 every frame.
void BM_HeavyRangeFrame(benchmark::State& state)
{
    HeavyRange range;
    range.freezeSeconds = state.range(0) == 1 ? 0.0f : 0.5f;
    if (!range.Load() || !range.GoAkimboWithSMGs()) {
        state.SkipWithError("the heavy range did not set up");
        return;
    }
    range.input.PressButton("Fire");
    for (int i = 0; i < kWarmUpFrames; ++i)
        range.Frame();
    HitTally tally;
    const uint64_t allocationsBefore = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        range.Frame();
        ++frames;
    }
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    state.counters["allocationsPerFrame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["bulletsInFlight"] = range.BulletsInFlight();
    state.counters["hitsPerFrame"] = static_cast<double>(tally.hits) / static_cast<double>(frames);
    state.counters["inSlowMotion"] = slowfire::TimeManager::inSlowMo ? 1.0 : 0.0;
    state.counters["timeScale"] = range.game.world().time.timeScale;
}
BENCHMARK(BM_HeavyRangeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
BENCHMARK_MAIN();

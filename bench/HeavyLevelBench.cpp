// A heavy fight in the largest combat level of content/ ("Reactor", 44 x 64 m): the game as
// the autoplay reaches it (title, tutorial, headquarters, a run), then that level chosen on
// the level-completed screen, 30 or 60 enemies standing on its mesh ahead of the player and
// fighting him (their bullets flying), the player holding two guns akimbo, in normal time or
// held at the slow-motion scale, with automatic fire and the fire button held. Goals: under 2 ms a frame
// at 30 enemies, no allocation in a frame.
#include "EventTally.h"
#include "FrameDrawer.h"
#include "Game.h"
#include "ToTheHeadquarters.h"
#include "Work.h"
#include "core/IntVariable.h"
#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyTargetDetection.h"
#include "flow/GameManager.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/gfx/GameWindow.h"
#include "platform/input/ScriptedInput.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/Camera.h"
#include "weapons/AmmoManager.h"
#include "player/CustomWalkerController.h"
#include "player/FPCameraController.h"
#include "player/PlayerHealth.h"
#include "player/TouchInputManager.h"
#include "time/TimeManager.h"
#include "weapons/Projectile.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using slowfire::Game;
using slowfire::GameManager;

constexpr int kFramesPerSecond = 60;
constexpr int kLevelScenePosition = 1;
constexpr int kMostSetUpFrames = 180 * kFramesPerSecond;
// The level's coming: its loot is placed half a second after its load. The enemies' pools are
// not flown ahead: their first flights are measured with the rest.
constexpr int kWarmUpFrames = kFramesPerSecond;
constexpr int kDrawWidth = 1280;
constexpr int kDrawHeight = 720;
constexpr int kColumns = 10; // all within the camera's view
constexpr float kUndying = 1.0e9f; // the enemies stand all run, taking the player's hits
constexpr int kFramesToSeeAShot = 2 * kFramesPerSecond;
constexpr int kFramesToSeeAShotInSlowMotion = 40 * kFramesPerSecond;
constexpr int kMeasuredFrames = 60 * kFramesPerSecond; // one setup (a minute of play) per case
constexpr const char* kEnemyBullet = "EnemyBullet"; // what the enemies' guns fire
const Vector3 kPlayerAt{0.0f, 0.0f, -31.5f};
// For the drawing: the near left corner, looking into the hall along its diagonal, so the walls
// close both sides of the view and the enemies, wherever they close in, stay in it.
const Vector3 kCornerAt{-21.0f, 0.0f, -31.0f};
constexpr float kCornerYaw = 45.0f; // degrees, towards +x and +z

std::string FreshDataDir()
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "slowfire-heavy-level-bench";
    std::filesystem::remove_all(dir);
    return dir.string();
}

bool EnemyBulletFlying(const slowfire::Projectile& bullet)
{
    return bullet.gameObject().name() == kEnemyBullet && bullet.gameObject().activeInHierarchy() && !bullet.hasHit;
}

class HeavyLevel {
public:
    bool Load(int enemies)
    {
        if (!game.Load())
            return false;
        game.SetScreenSize(1280, 720);
        level_ = game.world().scenes().BuildIndexOf("Reactor");
        return level_ >= 0 && bench::PlayToTheHeadquarters(game, kMostSetUpFrames) && ChooseTheLevel() && PlaceEnemies(enemies) && ArmThePlayer();
    }

    void Frame()
    {
        if (slowMotion)
            game.world().time.timeScale = slowfire::TimeManager::Instance()->slowDownFactor;
        game.Step(Game::kFrameSeconds);
    }

    void WarmUp()
    {
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame();
    }

    int EnemiesAwake()
    {
        int awake = 0;
        for (const auto* enemy : game.world().FindObjectsOfType<slowfire::EnemyHealth>())
            awake += !enemy->isDead && enemy->gameObject().activeInHierarchy() ? 1 : 0;
        return awake;
    }
    // Also notes each bullet seen flying, so that first flights can be counted.
    int EnemyBulletsFlying()
    {
        int flying = 0;
        for (const auto* bullet : game.world().FindObjectsOfType<slowfire::Projectile>()) {
            if (!EnemyBulletFlying(*bullet))
                continue;
            ++flying;
            flown_.insert(bullet);
        }
        return flying;
    }
    int EnemyBulletsFlown() const { return static_cast<int>(flown_.size()); }
    int EnemiesInView()
    {
        const engine::Camera* camera = engine::Camera::main();
        int seen = 0;
        for (const auto* enemy : game.world().FindObjectsOfType<slowfire::EnemyHealth>())
            seen += camera && !enemy->isDead && enemy->gameObject().activeInHierarchy() && camera->SeesSphere(enemy->transform().position() + Vector3{0.0f, 1.0f, 0.0f}, 0.3f) ? 1 : 0;
        return seen;
    }
    int EnemiesSeeingThePlayer()
    {
        int seeing = 0;
        for (const auto* sight : game.world().FindObjectsOfType<slowfire::EnemyTargetDetection>())
            seeing += sight->visibleTargets.empty() ? 0 : 1;
        return seeing;
    }

    bool StandInTheCorner()
    {
        auto* walker = game.world().FindObjectOfType<slowfire::CustomWalkerController>();
        auto* look = game.world().FindObjectOfType<slowfire::FPCameraController>();
        if (!walker || !look)
            return false;
        walker->Teleport(kCornerAt);
        look->SetRotationAngles(0.0f, kCornerYaw);
        game.Step(Game::kFrameSeconds);
        return true;
    }

    Game game{9, FreshDataDir(), slowfire::SoundOutput::Silent};
    engine::ScriptedInput input{game.world()};
    // Time held at the slow-motion scale, with no shot freezes (under them, with two guns
    // firing, time mostly stands still and so does the fight).
    bool slowMotion = false;

private:
    const engine::Scene* Level() { return game.world().scenes().GetSceneAt(kLevelScenePosition); }
    bool LevelAt(int buildIndex) { return Level() && Level()->buildIndex() == buildIndex; }

    template <class Done>
    bool StepUntil(Done done)
    {
        for (int frame = 0; frame < kMostSetUpFrames; ++frame) {
            if (done())
                return true;
            game.Step(Game::kFrameSeconds);
        }
        return done();
    }

    // A run's first level, its exit, then the largest level as the free choice.
    bool ChooseTheLevel()
    {
        GameManager* manager = GameManager::Instance();
        manager->perkLimit = 0; // a perk screen would wait for a choice
        manager->GenerateFirstLevel();
        if (!StepUntil([&] { return Level() && !LevelAt(manager->museumLevelIndex) && LevelAt(manager->currentLevelSceneIndex()); }))
            return false;
        manager->ChangeLevel();
        if (!StepUntil([&] { return Level() == nullptr; }))
            return false;
        manager->freeLevelIndex->RuntimeValue = level_;
        manager->GenerateNextLevel(level_, false);
        return StepUntil([&] { return LevelAt(level_) && LevelAt(manager->currentLevelSceneIndex()); });
    }

    // Rows of grunts and skirmishers taking turns, on the mesh ahead of the player, this side
    // of the cover in the middle of the hall.
    bool PlaceEnemies(int enemies)
    {
        const engine::Template* grunt = game.content().FindTemplate("EnemyGrunt");
        const engine::Template* skirmisher = game.content().FindTemplate("EnemySkirmisher");
        if (!grunt || !skirmisher)
            return false;
        engine::World& w = game.world();
        w.BeginBuild();
        for (int i = 0; i < enemies; ++i) {
            const Vector3 wanted{-6.75f + 1.5f * static_cast<float>(i % kColumns), 0.0f,
                                 -23.0f + 1.6f * static_cast<float>(i / kColumns)};
            engine::NavMeshHit onMesh;
            const Vector3 at = engine::NavMesh::SamplePosition(wanted, onMesh, 3.0f) ? onMesh.position : wanted;
            GameObject* enemy = w.Instantiate(i % 2 == 0 ? *grunt : *skirmisher, at, engine::Quaternion::Euler(0, 180, 0));
            enemy->GetComponent<slowfire::EnemyHealth>()->maxHealth = kUndying;
        }
        w.EndBuild();
        game.Step(Game::kFrameSeconds);
        for (auto* enemy : w.FindObjectsOfType<slowfire::EnemyHealth>())
            enemy->currentHealth = kUndying;
        return EnemiesAwake() >= enemies;
    }

    // Standing undying with endless ammunition where the enemies see him, two guns in the hands, automatic fire on
    // and the fire button held.
    bool ArmThePlayer()
    {
        engine::World& w = game.world();
        auto* walker = w.FindObjectOfType<slowfire::CustomWalkerController>();
        auto* player = w.FindObjectOfType<slowfire::PlayerHealth>();
        slowfire::WeaponManager* hands = slowfire::WeaponManager::Instance();
        const engine::Template* smg = game.content().FindTemplate("SMG");
        slowfire::TouchInputManager* controls = slowfire::TouchInputManager::Instance();
        slowfire::AmmoManager* ammo = slowfire::AmmoManager::Instance();
        if (!walker || !player || !hands || !smg || !controls || !controls->fireControlType || !ammo)
            return false;
        walker->Teleport(kPlayerAt);
        player->SetGodMode(true);
        ammo->SetMaxAmmo(kUndying); // the reserve never runs dry
        ammo->totalAmmo = kUndying;
        w.BeginBuild();
        GameObject* second = w.Instantiate(*smg, kPlayerAt, engine::Quaternion::identity());
        w.EndBuild();
        hands->weaponAvailable = second;
        hands->SwitchWeapon(true);
        controls->fireControlType->InitialValue = 1;
        controls->UpdateFireControlType();
        input.PressButton("Fire");
        game.Step(Game::kFrameSeconds);
        return hands->HeldGun(false) && hands->HeldGun(true);
    }

    int level_ = -1;
    std::set<const slowfire::Projectile*> flown_;
};

// range(0): the enemies placed in the level; range(1): 1 in slow motion.
void BM_HeavyLevelFrame(benchmark::State& state)
{
    const int enemies = static_cast<int>(state.range(0));
    HeavyLevel fight;
    if (!fight.Load(enemies)) {
        state.SkipWithError("the heavy level did not set up");
        return;
    }
    fight.WarmUp();
    fight.EnemyBulletsFlying();
    const bool slowMotion = state.range(1) == 1;
    fight.slowMotion = slowMotion;
    int64_t frames = 0;
    int64_t awake = 0;
    int64_t enemyBullets = 0;
    uint64_t allocations = 0;
    bench::EventTally shots{slowfire::Weapon::OnFire};
    bench::EventTally hits{slowfire::Projectile::OnHitInfo};
    const int flownBefore = fight.EnemyBulletsFlown();
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const uint64_t allocationsBefore = bench::AllocationCount();
        const Clock::time_point start = Clock::now();
        fight.Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        allocations += bench::AllocationCount() - allocationsBefore;
        ++frames;
        awake += fight.EnemiesAwake();
        enemyBullets += fight.EnemyBulletsFlying();
    }
    const double perFrame = 1.0 / static_cast<double>(frames);
    state.counters["allocations/frame"] = static_cast<double>(allocations) * perFrame;
    bench::ReportWork(state, "enemies awake", static_cast<double>(awake) * perFrame, awake >= frames * enemies);
    // At the slow-motion scale shots come twenty times more seldom.
    const int64_t period = slowMotion ? kFramesToSeeAShotInSlowMotion : kFramesToSeeAShot;
    bench::ReportWork(state, "enemy bullets flying", static_cast<double>(enemyBullets) * perFrame,
                      bench::SeenIn(enemyBullets, frames, period));
    bench::ReportWork(state, "shots/frame", static_cast<double>(shots.count) * perFrame, bench::SeenIn(shots.count, frames, period));
    bench::ReportWork(state, "hits/frame", static_cast<double>(hits.count) * perFrame, bench::SeenIn(hits.count, frames, period));
    state.counters["seeing the player"] = fight.EnemiesSeeingThePlayer();
    // Pooled bullets flying for the first time inside the measure: prepared at load, they
    // allocate no more than any later flight.
    bench::ReportWork(state, "first flights", fight.EnemyBulletsFlown() - flownBefore,
                      fight.EnemyBulletsFlown() > flownBefore);
}
BENCHMARK(BM_HeavyLevelFrame)
    ->Args({30, 0})
    ->Args({30, 1})
    ->Args({60, 0})
    ->Args({60, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kMeasuredFrames);

// The window's frame of that fight at 30 enemies, at 1280x720 on the display $DISPLAY names
// (Xvfb with Mesa's software OpenGL here): the draw with the swap, as `--bench` times it, with
// no wait for the next sixtieth. The player stands in the hall's near left corner looking along
// its diagonal, so every enemy stays in view as they close in on him: the work check asks for
// all of them in view in every frame, and for their shots. Goal: 60 frames a second, a draw
// under 16.7 ms.
void BM_HeavyLevelDrawing(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display to draw on (run under xvfb-run)");
        return;
    }
    HeavyLevel fight;
    engine::GameWindow window;
    slowfire::FrameDrawer drawer;
    if (!window.Open("heavylevel_bench", kDrawWidth, kDrawHeight) || !drawer.Initialize(&fight.game.content()) ||
        !fight.Load(static_cast<int>(state.range(0))) || !fight.StandInTheCorner()) {
        state.SkipWithError("the heavy level or its window did not set up");
        return;
    }
    window.SetSwapInterval(0);
    fight.game.SetScreenSize(kDrawWidth, kDrawHeight);
    fight.WarmUp();
    int64_t frames = 0;
    int64_t inView = 0;
    int fewestInView = 1 << 30;
    bench::EventTally shots{slowfire::Weapon::OnFire};
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        fight.Frame();
        const Clock::time_point start = Clock::now();
        drawer.Draw(fight.game.world(), window);
        window.Present();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        ++frames;
        const int seen = fight.EnemiesInView();
        inView += seen;
        fewestInView = std::min(fewestInView, seen);
    }
    const int enemies = static_cast<int>(state.range(0));
    bench::ReportWork(state, "enemies in view", static_cast<double>(inView) / static_cast<double>(frames),
                      fewestInView >= enemies);
    state.counters["enemies in view min"] = fewestInView;
    bench::ReportWork(state, "shots/frame", static_cast<double>(shots.count) / static_cast<double>(frames),
                      bench::SeenIn(shots.count, frames, kFramesToSeeAShot));
}
BENCHMARK(BM_HeavyLevelDrawing)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10 * kFramesPerSecond);

} // namespace
BENCHMARK_MAIN();

#include "EventTally.h"
#include "Work.h"
#include "aiming/AimAtCrosshair.h"
#include "aiming/AutoAimCrosshair.h"
#include "aiming/SphereTargetDetection.h"
#include "core/FloatVariable.h"
#include "enemies/EnemyHealth.h"
#include "signals/AutoAimCrosshairSignals.h"
#include "ui/HealthBar.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "time/TimeManager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemyLayer = 9;
constexpr int kWallLayer = 12;
constexpr int kFramesToSeeAnAnnouncement = 120; // detection runs twice a second

using engine::GameObject;
using engine::Vector3;

// A crowd of enemies in front of the camera, some behind a wall, walking to and fro so the
// targets and their health bars keep changing; detection, the auto-aim with two crosshairs
// and two aiming hands, and a pool of health bars.
class AimingFight {
public:
    explicit AimingFight(int enemies)
    {
        engine::Screen::Ensure(world).SetResolution(1920, 1080);
        engine::PhysicsWorld::Ensure(world);
        efficiency.RuntimeValue = 1.0f;
        slowfire::TimeManager::weaponDeltaTime = kFrame;
        GameObject* eye = world.CreateGameObject("Camera");
        eye->SetTag("MainCamera");
        camera = eye->AddComponent<engine::Camera>();
        AddWall();
        for (int i = 0; i < enemies; ++i)
            AddEnemy(i);
        for (auto*& bar : bars)
            bar = world.CreateGameObject("bar")->AddComponent<slowfire::HealthBar>();
        slowfire::EnemyHealth::OnRequestHealthBar.Add(this, &AimingFight::GiveBar);
        AddDetection();
        AddCrosshair();
    }

    // Every enemy takes a step sideways; each half second of frames they turn round.
    void Walk(int64_t frame)
    {
        const float step = ((frame / 30) % 2 ? 0.05f : -0.05f);
        for (GameObject* enemy : enemies_)
            enemy->transform().Translate({step, 0.0f, 0.0f});
    }

    engine::World world;
    slowfire::FloatVariable efficiency;
    engine::Camera* camera = nullptr;
    slowfire::SphereTargetDetection* detection = nullptr;

private:
    slowfire::HealthBar* GiveBar(int slot) { return bars[static_cast<size_t>(slot) % bars.size()]; }

    void AddWall()
    {
        GameObject* wall = world.CreateGameObject("Wall");
        wall->SetLayer(kWallLayer);
        wall->transform().SetPosition({-4.0f, 0.0f, 6.0f});
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->size = {4.0f, 3.0f, 0.3f};
        box->ApplyShapeChange();
    }

    void AddEnemy(int index)
    {
        GameObject* enemy = world.CreateGameObject("Enemy");
        enemy->SetLayer(kEnemyLayer);
        const float side = static_cast<float>(index % 8) - 3.5f;
        const float depth = 8.0f + static_cast<float>(index / 8) * 3.0f;
        enemy->transform().SetPosition({side * 1.5f, static_cast<float>(index % 3) - 1.0f, depth});
        enemy->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        enemy->AddComponent<slowfire::EnemyHealth>();
        enemies_.push_back(enemy);
    }

    void AddDetection()
    {
        world.BeginBuild();
        detection = world.CreateGameObject("Detector")->AddComponent<slowfire::SphereTargetDetection>();
        detection->radius = 40.0f;
        detection->enemyBodyAndHeadLayer = engine::LayerMask::Of(kEnemyLayer);
        detection->enemyLayer = engine::LayerMask::Of(kEnemyLayer);
        detection->obstacleLayer = engine::LayerMask::Of(kWallLayer);
        detection->AutoAimEfficiency = &efficiency;
        world.EndBuild();
    }

    engine::RectTransform* AddImage(GameObject& hud)
    {
        GameObject* image = world.CreateGameObject("Crosshair");
        auto* rect = image->AddComponent<engine::RectTransform>();
        rect->SetParent(hud.GetComponent<engine::RectTransform>());
        image->AddComponent<engine::Image>();
        return rect;
    }

    void AddCrosshair()
    {
        world.BeginBuild();
        GameObject* hud = world.CreateGameObject("HUD");
        hud->AddComponent<engine::RectTransform>();
        hud->AddComponent<engine::Canvas>()->referenceResolution = {1920.0f, 1080.0f};
        auto* crosshair = hud->AddComponent<slowfire::AutoAimCrosshair>();
        crosshair->mainCamera = camera;
        crosshair->layerMask = engine::LayerMask::Of(kWallLayer) | engine::LayerMask::Of(kEnemyLayer);
        crosshair->crosshairRect = AddImage(*hud);
        crosshair->secondCrosshairRect = AddImage(*hud);
        for (int i = 0; i < 2; ++i) {
            GameObject* hand = world.CreateGameObject("Hand");
            hand->transform().SetParent(&camera->transform(), false);
            auto* aiming = hand->AddComponent<slowfire::AimAtCrosshair>();
            aiming->parent = &camera->gameObject();
            crosshair->aimingHands.push_back(aiming);
        }
        world.EndBuild();
    }

    std::vector<GameObject*> enemies_;
    std::array<slowfire::HealthBar*, 4> bars{};
};

// One detection pass over 'enemies' colliders in the sphere: a line cast each, the sort,
// the publication and the health-bar refresh.
void BM_DetectionPass(benchmark::State& state)
{
    AimingFight fight(static_cast<int>(state.range(0)));
    fight.world.StepFrames(90, kFrame);
    int64_t passes = 0;
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        fight.Walk(passes * 30);
        fight.detection->DetectInRadius();
        ++passes;
    }
    allocations.ReportPer(state, "pass", passes);
    const auto targets = static_cast<double>(fight.detection->currentTargets().size());
    bench::ReportWork(state, "targets published", targets, targets > 0.0);
}
BENCHMARK(BM_DetectionPass)->Arg(8)->Arg(40);

// A frame of a fight: the walk, physics, the crosshairs on their targets, the hands, the
// sight test ten times a second and a detection pass twice a second.
void BM_AimingFrame(benchmark::State& state)
{
    AimingFight fight(40);
    fight.world.StepFrames(120, kFrame); // warm up lists and the first passes
    bench::EventTally announcements{slowfire::AutoAimCrosshairSignals::TargetAquired};
    int64_t frames = 0;
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        fight.Walk(frames);
        fight.world.Step(kFrame);
        ++frames;
    }
    allocations.ReportPer(state, "frame", frames);
    // The crosshair announces the targets the detection passes give it.
    bench::ReportWork(state, "crosshair announcements/second",
                      static_cast<double>(announcements.count) * 60.0 / static_cast<double>(frames),
                      bench::SeenIn(announcements.count, frames, kFramesToSeeAnAnnouncement));
    const auto targets = static_cast<double>(fight.detection->currentTargets().size());
    bench::ReportWork(state, "targets published", targets, targets > 0.0);
}
BENCHMARK(BM_AimingFrame);

} // namespace
BENCHMARK_MAIN();

// Physics costs that a heavy fight pays every frame: bullet rays through our query layer
// beside Bullet's own rayTest on the same level, overlap spheres, and a step with ragdolls.

#include "BareBulletWorld.h"
#include "Work.h"

#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;

constexpr int kStaticBoxes = 2000;
constexpr int kMovingBodies = 50;
constexpr int kRaysPerFrame = 3000; // 500 bullets, 6 sub-steps each
constexpr float kRayLength = 3.0f;
constexpr float kLevelHalfSize = 100.0f;

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

// A level of boxes on a ground plate, bodies falling about, and the same geometry mirrored
// into a bare Bullet collision world.
class Level {
public:
    Level() : random_(7)
    {
        AddBox({0, -0.5f, 0}, {2 * kLevelHalfSize, 1, 2 * kLevelHalfSize}, false);
        for (int i = 0; i < kStaticBoxes; ++i)
            AddBox(RandomPoint(0.0f, 8.0f),
                   {random_.Range(0.5f, 4.0f), random_.Range(0.5f, 6.0f), random_.Range(0.5f, 4.0f)}, false);
        for (int i = 0; i < kMovingBodies; ++i)
            AddBox(RandomPoint(10.0f, 20.0f), {1, 1.8f, 1}, true);
        world_.StepFrames(30, 1 / 60.f); // bodies in motion
        MirrorBodies();
        for (int i = 0; i < kRaysPerFrame; ++i)
            rays_.push_back({RandomPoint(0.5f, 8.0f), RandomDirection()});
    }
    World& world() { return world_; }
    bench::BareBulletWorld& bare() { return bare_; }
    const std::vector<Ray>& rays() const { return rays_; }
    Vector3 RandomPoint(float minY, float maxY)
    {
        return {random_.Range(-kLevelHalfSize, kLevelHalfSize), random_.Range(minY, maxY),
                random_.Range(-kLevelHalfSize, kLevelHalfSize)};
    }

private:
    Vector3 RandomDirection()
    {
        return Vector3(random_.Range(-1.0f, 1.0f), random_.Range(-0.3f, 0.3f), random_.Range(-1.0f, 1.0f)).normalized();
    }
    void AddBox(const Vector3& position, const Vector3& size, bool moving)
    {
        GameObject* object = world_.CreateGameObject(moving ? "Body" : "Box");
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->ApplyShapeChange();
        if (moving)
            moving_.push_back(object->AddComponent<Rigidbody>());
        else
            bare_.AddBox(position, Quaternion::identity(), size);
    }
    void MirrorBodies()
    {
        for (Rigidbody* body : moving_)
            bare_.AddBox(body->transform().position(), body->transform().rotation(), {1, 1.8f, 1});
    }

    World world_;
    Random random_;
    std::vector<Rigidbody*> moving_;
    std::vector<Ray> rays_;
    bench::BareBulletWorld bare_;
};

Level& SharedLevel()
{
    static Level level;
    return level;
}

// Runs 'frame' once per iteration, counting only the allocations made inside it.
template <class Frame>
void RunFrames(benchmark::State& state, int itemsPerFrame, Frame&& frame)
{
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = bench::AllocationCount();
        frame();
        allocations += bench::AllocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations() * itemsPerFrame);
    state.counters["allocations/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// 3,000 rays of 3 units a frame through our query layer, beside the floor: Bullet's own
// rayTest casting the same rays over the mirrored level in the same iterations.
void BM_RaycastsThroughPhysics(benchmark::State& state)
{
    Level& level = SharedLevel();
    RaycastHit hit;
    int64_t hits = 0;
    int64_t floorHits = 0;
    auto ours = [&] {
        for (const Ray& ray : level.rays())
            hits += Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, LayerMask::Everything()) ? 1 : 0;
    };
    auto floor = [&] {
        for (const Ray& ray : level.rays())
            floorHits += level.bare().RayTest(ray.origin, ray.origin + ray.direction * kRayLength) ? 1 : 0;
    };
    ours(); // the broadphase's walk stacks reach their size
    floor();
    hits = floorHits = 0;
    bench::TimeBesideFloor(state, kRaysPerFrame, "ray", ours, floor);
    const double perFrame = 1.0 / static_cast<double>(state.iterations());
    // Rays that graze a box may differ at its margin: the two agree on all but a few.
    bench::ReportWork(state, "hits/frame", static_cast<double>(hits) * perFrame,
                      hits > 0 && std::abs(hits - floorHits) * 100 <= hits);
    state.counters["floor hits/frame"] = static_cast<double>(floorHits) * perFrame;
}
BENCHMARK(BM_RaycastsThroughPhysics)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OverlapSpheresRadius25(benchmark::State& state)
{
    Level& level = SharedLevel();
    std::array<Collider*, 512> found{};
    std::vector<Vector3> centres;
    for (int i = 0; i < 100; ++i)
        centres.push_back(level.RandomPoint(1.0f, 3.0f));
    int64_t total = 0;
    Physics::OverlapSphere(centres[0], 25.0f, found);
    RunFrames(state, 100, [&] {
        for (const Vector3& centre : centres)
            total += Physics::OverlapSphere(centre, 25.0f, found);
    });
    const double perSphere = static_cast<double>(total) / static_cast<double>(state.iterations() * 100);
    bench::ReportWork(state, "colliders/sphere", perSphere, perSphere > 0.0);
}
BENCHMARK(BM_OverlapSpheresRadius25)->Unit(benchmark::kMicrosecond);

// Thirty bodies of ten capsule parts each, tumbling onto the ground and into each other.
void BM_PhysicsStepWith30Ragdolls(benchmark::State& state)
{
    World world;
    Random random(3);
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
    ground->GetComponent<BoxCollider>()->ApplyShapeChange();
    std::vector<Rigidbody*> limbs;
    for (int doll = 0; doll < 30; ++doll) {
        const Vector3 base(random.Range(-8.0f, 8.0f), random.Range(1.0f, 4.0f), random.Range(-8.0f, 8.0f));
        for (int part = 0; part < 10; ++part) {
            GameObject* limb = world.CreateGameObject("Limb");
            limb->transform().SetPosition(base + Vector3(0.3f * (part % 3), 0.35f * part, 0.2f * (part % 2)));
            limb->transform().SetEulerAngles({random.Range(0.0f, 90.0f), random.Range(0.0f, 360.0f), 0});
            auto* capsule = limb->AddComponent<CapsuleCollider>();
            capsule->radius = 0.12f;
            capsule->height = 0.5f;
            capsule->ApplyShapeChange();
            limbs.push_back(limb->AddComponent<Rigidbody>());
            limbs.back()->mass = 5.0f;
        }
    }
    world.StepFrames(5, 0.02f);
    std::vector<Vector3> before;
    for (const Rigidbody* limb : limbs)
        before.push_back(limb->transform().position());
    RunFrames(state, 1, [&] { world.Step(0.02f); }); // exactly one physics step a frame
    int moved = 0;
    for (size_t i = 0; i < limbs.size(); ++i)
        moved += (limbs[i]->transform().position() - before[i]).sqrMagnitude() > 1e-8f ? 1 : 0;
    bench::ReportWork(state, "bodies moved", moved, moved > 0);
}
BENCHMARK(BM_PhysicsStepWith30Ragdolls)->Unit(benchmark::kMicrosecond)->Iterations(150);

} // namespace

BENCHMARK_MAIN();

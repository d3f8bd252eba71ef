// Physics costs that a heavy fight pays every frame: bullet rays through our query layer
// beside Bullet's own rayTest on the same level, overlap spheres, and a step with ragdolls.

#include "AllocationCounter.h"

#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// Bullet allocates through its own hook, not operator new: count it too.
std::atomic<uint64_t> bulletAllocations{0};
void* CountedAlloc(size_t size)
{
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountedFree(void* p) { std::free(p); }
const bool kHooked = [] {
    btAlignedAllocSetCustom(CountedAlloc, CountedFree);
    return true;
}();

uint64_t Allocations() { return bench::AllocationCount() + bulletAllocations.load(std::memory_order_relaxed); }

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
    Level() : random_(7), dispatcher_(&configuration_), bare_(&dispatcher_, &broadphase_, &configuration_)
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
    ~Level()
    {
        for (auto& object : bareObjects_)
            bare_.removeCollisionObject(object.get());
    }

    World& world() { return world_; }
    btCollisionWorld& bare() { return bare_; }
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
            Mirror(position, Quaternion::identity(), size);
    }
    void MirrorBodies()
    {
        for (Rigidbody* body : moving_)
            Mirror(body->transform().position(), body->transform().rotation(), {1, 1.8f, 1});
    }
    void Mirror(const Vector3& position, const Quaternion& rotation, const Vector3& size)
    {
        auto shape = std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f);
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                                              btVector3(position.x, position.y, position.z)));
        bare_.addCollisionObject(object.get());
        bareShapes_.push_back(std::move(shape));
        bareObjects_.push_back(std::move(object));
    }

    World world_;
    Random random_;
    std::vector<Rigidbody*> moving_;
    std::vector<Ray> rays_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld bare_;
    std::vector<std::unique_ptr<btBoxShape>> bareShapes_;
    std::vector<std::unique_ptr<btCollisionObject>> bareObjects_;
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
        const uint64_t before = Allocations();
        frame();
        allocations += Allocations() - before;
    }
    state.SetItemsProcessed(state.iterations() * itemsPerFrame);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["seconds_per_item"] =
        benchmark::Counter(itemsPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RaycastsThroughPhysics(benchmark::State& state)
{
    Level& level = SharedLevel();
    RaycastHit hit;
    int hits = 0;
    auto frame = [&] {
        for (const Ray& ray : level.rays())
            hits += Physics::Raycast(ray.origin, ray.direction, hit, kRayLength, LayerMask::Everything()) ? 1 : 0;
    };
    frame(); // the broadphase's walk stacks reach their size
    RunFrames(state, kRaysPerFrame, frame);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastsThroughPhysics)->Unit(benchmark::kMicrosecond);

void BM_RaycastsThroughBulletRayTest(benchmark::State& state)
{
    Level& level = SharedLevel();
    int hits = 0;
    auto frame = [&] {
        for (const Ray& ray : level.rays()) {
            const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
            const Vector3 end = ray.origin + ray.direction * kRayLength;
            const btVector3 to(end.x, end.y, end.z);
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            level.bare().rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
    };
    frame();
    RunFrames(state, kRaysPerFrame, frame);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastsThroughBulletRayTest)->Unit(benchmark::kMicrosecond);

void BM_OverlapSpheresRadius25(benchmark::State& state)
{
    Level& level = SharedLevel();
    std::array<Collider*, 512> found{};
    std::vector<Vector3> centres;
    for (int i = 0; i < 100; ++i)
        centres.push_back(level.RandomPoint(1.0f, 3.0f));
    int total = 0;
    Physics::OverlapSphere(centres[0], 25.0f, found);
    RunFrames(state, 100, [&] {
        for (const Vector3& centre : centres)
            total += Physics::OverlapSphere(centre, 25.0f, found);
    });
    benchmark::DoNotOptimize(total);
    state.counters["colliders_per_sphere"] =
        benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations() * 100));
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
            limb->AddComponent<Rigidbody>()->mass = 5.0f;
        }
    }
    world.StepFrames(5, 0.02f);
    RunFrames(state, 1, [&] { world.Step(0.02f); }); // exactly one physics step a frame
}
BENCHMARK(BM_PhysicsStepWith30Ragdolls)->Unit(benchmark::kMicrosecond)->Iterations(150);

} // namespace

BENCHMARK_MAIN();

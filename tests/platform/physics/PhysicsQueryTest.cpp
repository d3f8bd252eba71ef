/*
 * Asks rays, casts, overlaps, closest points and penetration about a fixed scene and compares the
 * answers with values worked out from its geometry. The fixture's constructor builds the scene,
 * single rays are driven by a table of cases, and the other tests add or change objects where they
 * need to. The Physics calls are static and take no world, yet they answer from the fixture's one.
 * The last tests leave the scene aside and check the table of layer names.
 */
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

constexpr int kTargetLayer = 8;
// This layer is missing from the default raycast mask, so the box on it is found only when every
// layer is asked for.
constexpr int kIgnoreRaycastLayer = 2;

// Known geometry: a box, a sphere and a capsule ahead of the origin along +z, a ground
// mesh below, a box on layer 8 behind the first box, a trigger further on, and a rotated,
// scaled box to the side.
class PhysicsQueryTest : public testing::Test {
protected:
    // The world is not stepped here: queries must find the colliders as soon as they are made. The
    // order matters too, because overlap results come oldest first.
    PhysicsQueryTest()
    {
        AddBox("Box", {0, 0, 10}, {2, 2, 2});
        auto* sphere = Add<SphereCollider>("Sphere", {10, 0, 10});
        sphere->radius = 1.0f;
        sphere->ApplyShapeChange();
        auto* capsule = Add<CapsuleCollider>("Capsule", {-10, 0, 10});
        capsule->radius = 0.5f;
        capsule->height = 3.0f;
        capsule->ApplyShapeChange();
        AddBox("Layer8Box", {0, 0, 20}, {2, 2, 2})->gameObject().SetLayer(kTargetLayer);
        AddBox("Trigger", {0, 0, 30}, {2, 2, 2})->isTrigger = true;
        // AddBox has already applied the box as a solid one, so the trigger flag set afterwards
        // needs a second call.
        world.Find("Trigger")->GetComponent<BoxCollider>()->ApplyShapeChange();
        AddBox("Hidden", {0, 0, -10}, {2, 2, 2})->gameObject().SetLayer(kIgnoreRaycastLayer);
        BoxCollider* turned = AddBox("Turned", {30, 0, 10}, {1, 1, 1});
        // The scale makes the box 2 long on its own x axis, and the turn about y lays that axis
        // along z. In the world it fills z from 9 to 11 but x only from 29.5 to 30.5.
        turned->transform().SetLocalScale({2, 1, 1});
        turned->transform().SetEulerAngles({0, 90, 0});
        auto* ground = Add<MeshCollider>("Ground", {0, -5, 0});
        // Two triangles sharing the diagonal from corner 0 to corner 2 make one flat square of 100
        // x 100 at y = -5, with no thickness.
        ground->SetMesh({{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}}, {0, 1, 2, 0, 2, 3});
    }

    template <class T>
    T* Add(const std::string& name, const Vector3& position)
    {
        GameObject* object = world.CreateGameObject(name);
        object->transform().SetPosition(position);
        return object->AddComponent<T>();
    }
    BoxCollider* AddBox(const std::string& name, const Vector3& position, const Vector3& size)
    {
        auto* box = Add<BoxCollider>(name, position);
        box->size = size;
        box->ApplyShapeChange();
        return box;
    }

    World world;
};

// For a case that expects no hit, distance and normal are not looked at and stay zero.
struct RayCase {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    const char* expected; // null: no hit
    float distance;
    Vector3 normal;
};

constexpr LayerMask kDefault = LayerMask::DefaultRaycastLayers();
constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;
constexpr float kFar = 1000.0f;
// The capsule's upper cap is centred at y = 1.5 - 0.5 = 1. A ray at y = 1.25 meets it 0.25 up, so
// the normal has y = 0.25 / 0.5 = 0.5 and z = -sqrt(1 - 0.25). The hit lies sqrt(0.25 - 0.0625) =
// sqrt(0.1875) before the axis at z = 10.
const float kCapNormalZ = -std::sqrt(0.75f);

// The boxes are 2 deep, so a near face lies 1 before the centre: 9 for the box at 10, 19 for the
// one at 20. A ray passes a shape it starts inside, and from a surface it hits only when heading
// inwards, at distance 0. The end of the ray counts as part of it. A zero or NaN direction and a
// zero length find nothing, while an infinite length works. The rays from z = -20 are 15 long so
// that they stop before the first box.
const RayCase kRays[] = {
    {"box face", {0, 0, 0}, {0, 0, 1}, kFar, kDefault, kGlobal, "Box", 9.0f, {0, 0, -1}},
    {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, kFar, kDefault, kGlobal, "Box", 9.0f, {0, 0, -1}},
    {"sphere front", {10, 0, 0}, {0, 0, 1}, kFar, kDefault, kGlobal, "Sphere", 9.0f, {0, 0, -1}},
    {"capsule side", {-10, 0, 0}, {0, 0, 1}, kFar, kDefault, kGlobal, "Capsule", 9.5f, {0, 0, -1}},
    {"capsule cap",
     {-10, 1.25f, 0},
     {0, 0, 1},
     kFar,
     kDefault,
     kGlobal,
     "Capsule",
     10.0f - std::sqrt(0.1875f),
     {0, 0.5f, kCapNormalZ}},
    {"ground from above", {20, 0, 0}, {0, -1, 0}, kFar, kDefault, kGlobal, "Ground", 5.0f, {0, 1, 0}},
    {"ground from below", {20, -10, 0}, {0, 1, 0}, kFar, kDefault, kGlobal, "Ground", 5.0f, {0, -1, 0}},
    {"starts inside: the box is passed", {0, 0, 10}, {0, 0, 1}, kFar, kDefault, kGlobal, "Layer8Box", 9.0f, {0, 0, -1}},
    {"starts inside the sphere", {10, 0, 10}, {0, 0, 1}, kFar, kDefault, kGlobal, nullptr, 0, {}},
    {"starts on the surface, inwards", {0, 0, 9}, {0, 0, 1}, kFar, kDefault, kGlobal, "Box", 0.0f, {0, 0, -1}},
    {"starts on the surface, outwards", {0, 0, 9}, {0, 0, -1}, kFar, kDefault, kGlobal, nullptr, 0, {}},
    {"starts on the surface, along it", {0, 0, 9}, {0, 1, 0}, kFar, kDefault, kGlobal, nullptr, 0, {}},
    {"starts on the ground mesh", {20, -5, 0}, {0, -1, 0}, kFar, kDefault, kGlobal, nullptr, 0, {}},
    {"short of the surface", {0, 0, 0}, {0, 0, 1}, 8.99f, kDefault, kGlobal, nullptr, 0, {}},
    {"ends on the surface", {0, 0, 0}, {0, 0, 1}, 9.0f, kDefault, kGlobal, "Box", 9.0f, {0, 0, -1}},
    {"mask of layer 8 only",
     {0, 0, 0},
     {0, 0, 1},
     kFar,
     LayerMask::Of(kTargetLayer),
     kGlobal,
     "Layer8Box",
     19.0f,
     {0, 0, -1}},
    {"trigger hit when asked",
     {0, 0, 25},
     {0, 0, 1},
     kFar,
     kDefault,
     QueryTriggerInteraction::Collide,
     "Trigger",
     4.0f,
     {0, 0, -1}},
    {"trigger passed when ignored",
     {0, 0, 25},
     {0, 0, 1},
     kFar,
     kDefault,
     QueryTriggerInteraction::Ignore,
     nullptr,
     0,
     {}},
    {"Ignore Raycast layer left out", {0, 0, -20}, {0, 0, 1}, 15.0f, kDefault, kGlobal, nullptr, 0, {}},
    {"Ignore Raycast layer with every layer",
     {0, 0, -20},
     {0, 0, 1},
     15.0f,
     LayerMask::Everything(),
     kGlobal,
     "Hidden",
     9.0f,
     {0, 0, -1}},
    {"scaled and turned box, long side", {30, 0, 0}, {0, 0, 1}, kFar, kDefault, kGlobal, "Turned", 9.0f, {0, 0, -1}},
    {"scaled and turned box, short side", {25, 0, 10}, {1, 0, 0}, kFar, kDefault, kGlobal, "Turned", 4.5f, {-1, 0, 0}},
    {"zero direction", {0, 0, 0}, {0, 0, 0}, kFar, kDefault, kGlobal, nullptr, 0, {}},
    {"NaN direction",
     {0, 0, 0},
     {std::numeric_limits<float>::quiet_NaN(), 0, 1},
     kFar,
     kDefault,
     kGlobal,
     nullptr,
     0,
     {}},
    {"zero length", {0, 0, 0}, {0, 0, 1}, 0.0f, kDefault, kGlobal, nullptr, 0, {}},
    {"infinite length",
     {0, 0, 0},
     {0, 0, 1},
     std::numeric_limits<float>::infinity(),
     kDefault,
     kGlobal,
     "Box",
     9.0f,
     {0, 0, -1}},
};

TEST_F(PhysicsQueryTest, RaysAgainstKnownGeometry)
{
    for (const RayCase& ray : kRays) {
        SCOPED_TRACE(ray.what);
        RaycastHit hit;
        // An impossible value, so the case that expects distance 0 passes only if the query really
        // writes it.
        hit.distance = -1.0f;
        const bool found = Physics::Raycast(ray.origin, ray.direction, hit, ray.maxDistance, ray.mask, ray.triggers);
        if (!ray.expected) {
            EXPECT_FALSE(found) << "hit " << (hit.collider ? hit.gameObject->name() : "?");
            // A miss must leave no collider in the result, not just return false.
            EXPECT_EQ(hit.collider, nullptr);
            continue;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.gameObject->name(), ray.expected);
        EXPECT_NEAR(hit.distance, ray.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, ray.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, ray.normal.y, 1e-4f);
        EXPECT_NEAR(hit.normal.z, ray.normal.z, 1e-4f);
        // Distances are in world units whatever the length of the direction. The case with
        // direction (0, 0, 7) still reports 9, so the direction is normalised before the point is
        // worked out.
        const Vector3 expectedPoint = ray.origin + ray.direction.normalized() * ray.distance;
        EXPECT_NEAR(Vector3::Distance(hit.point, expectedPoint), 0.0f, 1e-4f);
        EXPECT_EQ(hit.layer, hit.gameObject->layer());
        EXPECT_EQ(hit.tag, "Untagged");
    }
}

TEST_F(PhysicsQueryTest, RaycastAllSortsByDistanceAndKeepsTheNearestWhenFull)
{
    std::array<RaycastHit, 8> hits;
    const int count = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, kFar, LayerMask::Everything(),
                                          QueryTriggerInteraction::Collide);
    // Every layer and triggers are asked for, yet the box at z = -10 is not counted, because it
    // lies behind the ray.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[0].gameObject->name(), "Box");
    EXPECT_EQ(hits[1].gameObject->name(), "Layer8Box");
    EXPECT_EQ(hits[2].gameObject->name(), "Trigger");
    EXPECT_FLOAT_EQ(hits[2].distance, 29.0f);

    std::array<RaycastHit, 2> two;
    // Three colliders lie on the ray but the buffer holds two. The count is what was written, and
    // the farthest is the one left out.
    ASSERT_EQ(
        Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, two, kFar, LayerMask::Everything(), QueryTriggerInteraction::Collide),
        2);
    EXPECT_EQ(two[0].gameObject->name(), "Box");
    EXPECT_EQ(two[1].gameObject->name(), "Layer8Box");
}

// Both twins have their near face at z = 39, 4 from the start, so distance cannot order them. The
// query is repeated to show that the order does not change from one call to the next.
TEST_F(PhysicsQueryTest, EqualDistancesComeInTheOrderTheCollidersWereMade)
{
    AddBox("Twin A", {0, 0, 40}, {2, 2, 2});
    AddBox("Twin B", {0, 0, 40}, {2, 2, 2});
    std::array<RaycastHit, 4> hits;
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_EQ(Physics::RaycastAll({0, 0, 35}, {0, 0, 1}, hits, 10.0f), 2);
        EXPECT_EQ(hits[0].gameObject->name(), "Twin A");
        EXPECT_EQ(hits[1].gameObject->name(), "Twin B");
    }
}

TEST_F(PhysicsQueryTest, LinecastSeesOnlyWhatLiesBetween)
{
    // The box begins at z = 9: a line to 8.5 ends before it and one to 9.5 crosses its face. A
    // line from a point to itself hits nothing.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 8.5f}));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 9.5f}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Box");
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}));
}

TEST_F(PhysicsQueryTest, SphereCastStopsAtTheSurfaceAndPassesWhatItStartsIn)
{
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Box");
    // The distance is how far the centre travels, 9 - 0.5 = 8.5, while the point lies on the box
    // itself at z = 9.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // The sphere starts inside the first box, which is passed as it is for rays. The next face is
    // at 19, so the centre travels 19 - 0.5 - 10 = 8.5.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 10}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Layer8Box");
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);

    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, hit));
}

// Unlike the single sphere cast, this one reports the collider it starts in. That hit has distance
// 0 and a normal pointing straight back along the cast, and it sorts before the others.
TEST_F(PhysicsQueryTest, BoxCastAllReportsStartingOverlapsFirst)
{
    std::array<RaycastHit, 8> hits;
    const int count = Physics::BoxCastAll({0, 0, 10}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hits, Quaternion::identity(),
                                          25.0f, LayerMask::Everything(), QueryTriggerInteraction::Collide);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[0].gameObject->name(), "Box");
    EXPECT_FLOAT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].normal, Vector3(0, 0, -1));
    EXPECT_EQ(hits[1].gameObject->name(), "Layer8Box");
    // From z = 10 with a half size of 0.5 the faces at 19 and 29 are reached after 8.5 and 18.5,
    // both within the cast length of 25.
    EXPECT_NEAR(hits[1].distance, 8.5f, 1e-2f);
    EXPECT_EQ(hits[2].gameObject->name(), "Trigger");
    EXPECT_NEAR(hits[2].distance, 18.5f, 1e-2f);
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsTouchingCollidersOldestFirst)
{
    std::array<Collider*, 8> found{};
    // The box ends at x = 1 and the sphere begins at x = 9, both 4 away from x = 5. A radius of
    // 4.01 reaches the two of them and 3.9 reaches neither.
    ASSERT_EQ(Physics::OverlapSphere({5, 0, 10}, 4.01f, found), 2);
    EXPECT_EQ(found[0]->gameObject().name(), "Box");
    EXPECT_EQ(found[1]->gameObject().name(), "Sphere");
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 10}, 3.9f, found), 0);
    // The sphere's box around it reaches the ground, the sphere itself does not.
    EXPECT_EQ(Physics::OverlapSphere({20, -1, 0}, 3.9f, found), 0);
    // The ground is 4 below this centre, so 4.1 is just enough to touch it.
    ASSERT_EQ(Physics::OverlapSphere({20, -1, 0}, 4.1f, found), 1);
    EXPECT_EQ(found[0]->gameObject().name(), "Ground");
}

TEST_F(PhysicsQueryTest, CapsuleQueriesAndTheGlobalTriggerSwitch)
{
    RaycastHit hit;
    ASSERT_TRUE(Physics::CapsuleCast({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Box");
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    std::array<Collider*, 4> found{};
    // A thin capsule with both ends at x = 0 and y = 0 runs right through the box, which is found
    // once.
    ASSERT_EQ(Physics::OverlapCapsule({0, 0, 8}, {0, 0, 12}, 0.2f, found), 1);
    EXPECT_EQ(found[0]->gameObject().name(), "Box");

    // This switch decides for queries that leave the choice to the global setting. A query that
    // asks for Collide itself still finds the trigger while the switch is off.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 25}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::Raycast({0, 0, 25}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask::DefaultRaycastLayers(),
                                 QueryTriggerInteraction::Collide));
    Physics::SetQueriesHitTriggers(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 25}, {0, 0, 1}, hit));
}

TEST_F(PhysicsQueryTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside)
{
    const Collider& box = *world.Find("Box")->GetComponent<BoxCollider>();
    // The box reaches up to y = 1, so a point straight above comes down to the top face. The next
    // point is inside and comes back unchanged.
    EXPECT_EQ(Physics::ClosestPoint({0, 5, 10}, box), Vector3(0, 1, 10));
    EXPECT_EQ(Physics::ClosestPoint({0.5f, 0.5f, 10}, box), Vector3(0.5f, 0.5f, 10));
    const Collider& capsule = *world.Find("Capsule")->GetComponent<CapsuleCollider>();
    const Vector3 top = Physics::ClosestPoint({-10, 5, 10}, capsule);
    // Half the capsule's height of 3 gives a top at 1.5.
    EXPECT_NEAR(top.y, 1.5f, 1e-5f);
    const Collider& ground = *world.Find("Ground")->GetComponent<MeshCollider>();
    EXPECT_NEAR(Physics::ClosestPoint({3, 2, 4}, ground).y, -5.0f, 1e-5f);
}

// The poses are passed in, so where the two colliders stand in the scene does not count. The
// sphere of radius 1 at y = 1.5 reaches down to 0.5, which is 0.5 below the box's top at 1, and
// the way out is up.
TEST_F(PhysicsQueryTest, ComputePenetrationPushesOutAlongTheShallowAxis)
{
    const Collider& sphere = *world.Find("Sphere")->GetComponent<SphereCollider>();
    const Collider& box = *world.Find("Box")->GetComponent<BoxCollider>();
    Vector3 direction;
    float distance = 0;
    ASSERT_TRUE(Physics::ComputePenetration(sphere, {0, 1.5f, 10}, Quaternion::identity(), box, {0, 0, 10},
                                            Quaternion::identity(), direction, distance));
    EXPECT_NEAR(distance, 0.5f, 1e-3f);
    EXPECT_NEAR(direction.y, 1.0f, 1e-3f);
    // At y = 2.5 the sphere ends at 1.5, clear of the box.
    EXPECT_FALSE(Physics::ComputePenetration(sphere, {0, 2.5f, 10}, Quaternion::identity(), box, {0, 0, 10},
                                             Quaternion::identity(), direction, distance));
}

TEST_F(PhysicsQueryTest, MovedDisabledAndDestroyedCollidersAreSeenAtTheNextFrame)
{
    RaycastHit hit;
    GameObject& box = *world.Find("Box");
    box.transform().SetPosition({0, 0, 5});
    // The move is made through the transform, and this step carries it into the physics. The near
    // face is then at 5 - 1 = 4.
    world.Step(1 / 60.f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);

    box.SetActive(false);
    // Deactivating needs no step; the very next query already misses the box.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Layer8Box");
    box.SetActive(true);

    world.Destroy(&box);
    // Destroying does not take effect at once: a ray before the next step still hits something,
    // and only after the step is the box behind it the first hit.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    world.Step(1 / 60.f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Layer8Box");
}

TEST_F(PhysicsQueryTest, ReparentedColliderFollowsItsNewParent)
{
    GameObject* parent = world.CreateGameObject("Parent");
    parent->transform().SetPosition({0, 0, 100});
    GameObject& box = *world.Find("Box");
    // Passing false keeps the local position, so the box is 10 ahead of its parent wherever that
    // stands. With the parent at z = 3 the centre is at 13 and the near face at 12.
    box.transform().SetParent(&parent->transform(), false);
    parent->transform().SetPosition({0, 0, 3});
    // Brings the moved transforms into the physics without stepping the world.
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Box");
    EXPECT_NEAR(hit.distance, 12.0f, 1e-4f);
}

TEST(LayerMaskTest, NamesFromDataAndMissingNamesLogged)
{
    World world;
    LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_TRUE(LayerMask::SetLayerName(14, "Player"));
    EXPECT_TRUE(LayerMask::SetLayerName(16, "Bullets"));
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 14);
    EXPECT_EQ(LayerMask::LayerToName(16), "Bullets");
    // Each name adds the bit of its layer, here bits 14 and 16.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Bullets"}).value, (1u << 14) | (1u << 16));
    EXPECT_FALSE(log.Contains("no layer"));
    // An unknown name gives -1 and a log message. The check above makes sure that the known names
    // had logged nothing of the kind.
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), -1);
    EXPECT_TRUE(log.Contains("LayerMask: no layer named \"Enemy\""));
    // A mask has 32 bits, so 31 is the last layer and 32 is refused.
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Nope"));
}

// The names are reached through static calls, so one given in an earlier world could leak into the
// next. The first world is gone before the second is made, and its name must be gone too.
TEST(LayerMaskTest, NamesStartOverWithEveryWorld)
{
    {
        World world;
        LayerMask::SetLayerName(20, "Shield");
    }
    World world;
    LogCapture log;
    EXPECT_EQ(LayerMask::NameToLayer("Shield"), -1);
}

} // namespace
} // namespace engine

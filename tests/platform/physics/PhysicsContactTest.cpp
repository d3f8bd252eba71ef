/*
 * Runs small scenes through the physics step and checks what components are told about contacts
 * and how bodies move. Objects are built with the fixture's helpers, a ContactRecorder on one or
 * both sides turns callbacks into strings, and the test steps the world and compares the strings,
 * poses or velocities. The later tests deal with forces, constraints, interpolation, continuous
 * detection, sleep and bodies made of several colliders. Positions and sizes are chosen so that
 * the expected numbers can be worked out by hand.
 */
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Writes every contact call it gets as "Kind:other".
class ContactRecorder : public Component {
public:
    std::vector<std::string> calls;
    std::vector<std::string>* sink = nullptr; // a copy of every call that outlives the component
    // A call that brings no contacts leaves this as it was, while lastContactCount drops to 0.
    Vector3 lastNormal;
    int lastContactCount = 0;
    // The two switches below change the scene from inside the callback, while the physics is still
    // handing out contacts. That is the hard case for the code that walks the pairs.
    bool destroyOtherOnEnter = false;
    bool deactivateSelfOnEnter = false;

    void OnTriggerEnter(Collider& other) override
    {
        Record("TriggerEnter", other);
        if (destroyOtherOnEnter)
            world().Destroy(&other.gameObject());
        if (deactivateSelfOnEnter)
            gameObject().SetActive(false);
    }
    void OnTriggerStay(Collider& other) override { Record("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override { RecordCollision("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { RecordCollision("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { RecordCollision("CollisionExit", c); }

    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

private:
    // Trigger and collision calls both end up here. The other object's name is read during the
    // call, so even an exit has to arrive while that object can still be reached.
    void Record(const char* kind, Collider& other)
    {
        EXPECT_FALSE(IsDestroyed()) << "a call reached a destroyed component";
        calls.push_back(std::string(kind) + ":" + other.gameObject().name());
        if (sink)
            sink->push_back(calls.back());
    }
    void RecordCollision(const char* kind, const Collision& c)
    {
        Record(kind, *c.collider);
        lastContactCount = c.contactCount;
        if (c.contactCount > 0)
            lastNormal = c.contacts[0].normal;
    }
};

class PhysicsContactTest : public testing::Test {
protected:
    // Without a Rigidbody the box is static geometry; a test that wants it to move adds one to the
    // returned object. Size and trigger flag are set first and then handed to the physics by
    // ApplyShapeChange.
    GameObject* AddBox(const std::string& name, const Vector3& position, const Vector3& size, bool trigger = false)
    {
        GameObject* object = world.CreateGameObject(name);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        box->ApplyShapeChange();
        return object;
    }
    // A kinematic ball moved by its transform.
    GameObject* AddBall(const std::string& name, const Vector3& position)
    {
        GameObject* object = world.CreateGameObject(name);
        object->transform().SetPosition(position);
        object->AddComponent<SphereCollider>();
        object->AddComponent<Rigidbody>()->isKinematic = true;
        return object;
    }
    // A frame is as long as one physics step, so the number of frames is the number of steps, and
    // 50 of them make one second.
    void Step(int frames = 1) { world.StepFrames(frames, 0.02f); }

    World world;
};

TEST_F(PhysicsContactTest, TriggerEntersStaysEveryStepAndExits)
{
    auto* zone = AddBox("Zone", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<ContactRecorder>();
    // The zone ends at x = 1, so a ball at x = 5 is well clear of it and the first step must stay
    // silent.
    GameObject* ball = AddBall("Ball", {5, 0, 0});
    auto* ballCalls = ball->AddComponent<ContactRecorder>();
    Step();
    EXPECT_TRUE(zone->calls.empty());

    ball->transform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(zone->calls, std::vector<std::string>{"TriggerEnter:Ball"});
    EXPECT_EQ(ballCalls->calls, std::vector<std::string>{"TriggerEnter:Zone"});
    // The step that brought the enter brings no stay, so three more steps give exactly three
    // stays.
    Step(3);
    EXPECT_EQ(zone->Count("TriggerStay:Ball"), 3);
    PhysicsWorld& physics = PhysicsWorld::Ensure(world);
    const Collider& zoneCollider = *zone->GetComponent<BoxCollider>();
    const Collider& ballCollider = *ball->GetComponent<SphereCollider>();
    // Asked here as zone and ball and below as ball and zone: the order of the two must not
    // matter.
    EXPECT_TRUE(physics.IsTouching(zoneCollider, ballCollider));

    ball->transform().SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(zone->calls.back(), "TriggerExit:Ball");
    EXPECT_EQ(ballCalls->calls.back(), "TriggerExit:Zone");
    EXPECT_FALSE(physics.IsTouching(ballCollider, zoneCollider));
    Step(2);
    // One enter, three stays and one exit make five; the two steps after the exit add nothing.
    EXPECT_EQ(zone->calls.size(), 5u);
}

// The crate fills x from 0 to 1 inside a zone that reaches from -1 to 1, yet no call comes,
// because neither of them has a Rigidbody.
TEST_F(PhysicsContactTest, StaticGeometryAloneRaisesNothing)
{
    auto* zone = AddBox("Zone", {0, 0, 0}, {2, 2, 2}, true)->AddComponent<ContactRecorder>();
    AddBox("Crate", {0.5f, 0, 0}, {1, 1, 1});
    Step(3);
    EXPECT_TRUE(zone->calls.empty());
}

// There are three ways for a collider to vanish without moving out of the zone, and each must
// still end the contact with one exit on the zone's side.
TEST_F(PhysicsContactTest, DisablingDeactivatingOrDestroyingInsideDeliversTheExit)
{
    auto* zone = AddBox("Zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<ContactRecorder>();
    GameObject* disabled = AddBall("Disabled", {0, 0, 0});
    GameObject* deactivated = AddBall("Deactivated", {1, 0, 0});
    GameObject* destroyed = AddBall("Destroyed", {-1, 0, 0});
    std::vector<std::string> destroyedCalls;
    // The recorder dies with its ball, so its calls are also copied to a vector that the test can
    // read afterwards.
    destroyed->AddComponent<ContactRecorder>()->sink = &destroyedCalls;
    Step();
    ASSERT_EQ(zone->Count("TriggerEnter:Disabled") + zone->Count("TriggerEnter:Deactivated") +
                  zone->Count("TriggerEnter:Destroyed"),
              3);

    disabled->GetComponent<SphereCollider>()->SetEnabled(false);
    // There is no step in between: the exit is delivered inside SetEnabled, and below inside
    // SetActive.
    EXPECT_EQ(zone->calls.back(), "TriggerExit:Disabled");
    deactivated->SetActive(false);
    EXPECT_EQ(zone->calls.back(), "TriggerExit:Deactivated");
    const size_t before = destroyedCalls.size();
    world.Destroy(destroyed);
    Step();
    EXPECT_EQ(zone->Count("TriggerExit:Destroyed"), 1);
    EXPECT_EQ(zone->Count("TriggerStay:Destroyed"), 0) << "a destroyed collider stays in no pair";
    // The zone hears of the exit, but the destroyed ball's own recorder gets no further call.
    EXPECT_EQ(destroyedCalls.size(), before);
    Step(2);
    EXPECT_EQ(zone->Count("TriggerExit:Destroyed"), 1);

    // The earlier exit cleared the pair, so a collider enabled again in the same place counts as a
    // new enter.
    disabled->GetComponent<SphereCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(zone->calls.back(), "TriggerEnter:Disabled");
}

// Both victims overlap the zone in the first step. Destroying one from within its enter must not
// lose the other's enter, and over three steps each pair gives exactly one enter and one exit.
TEST_F(PhysicsContactTest, DestroyingTheOtherInsideAnEnterIsSafe)
{
    auto* zone = AddBox("KillZone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<ContactRecorder>();
    zone->destroyOtherOnEnter = true;
    AddBall("Victim A", {0, 0, 0})->AddComponent<ContactRecorder>();
    AddBall("Victim B", {1, 0, 0})->AddComponent<ContactRecorder>();
    Step(3);
    EXPECT_EQ(zone->Count("TriggerEnter:Victim A"), 1);
    EXPECT_EQ(zone->Count("TriggerEnter:Victim B"), 1);
    EXPECT_EQ(zone->Count("TriggerExit:Victim A"), 1);
    EXPECT_EQ(zone->Count("TriggerExit:Victim B"), 1);
    EXPECT_EQ(world.Find("Victim A"), nullptr);
}

// The pickup overlaps two balls but switches itself off while its first enter is being delivered.
// The player still gets its own enter, paired with an exit, and the second pair must not start.
TEST_F(PhysicsContactTest, APickupThatHidesItselfOnEnterEndsItsContactsAtOnce)
{
    GameObject* pickup = AddBox("Pickup", {0, 0, 0}, {1, 1, 1}, true);
    pickup->AddComponent<ContactRecorder>()->deactivateSelfOnEnter = true;
    auto* player = AddBall("Player", {0.2f, 0, 0})->AddComponent<ContactRecorder>();
    auto* other = AddBall("Other", {-0.2f, 0, 0})->AddComponent<ContactRecorder>();
    Step(3);
    // The player was made first, so it meets the pickup first; the other never entered.
    const std::vector<std::string> expected{"TriggerEnter:Pickup", "TriggerExit:Pickup"};
    // The whole list is compared, so a stay during the three steps would fail the test as well.
    EXPECT_EQ(player->calls, expected);
    EXPECT_TRUE(other->calls.empty());
    EXPECT_FALSE(pickup->activeSelf());

    pickup->SetActive(true);
    Step();
    // Two counts the enter from before the pickup hid itself and the one after it came back.
    EXPECT_EQ(player->Count("TriggerEnter:Pickup"), 2);
}

TEST_F(PhysicsContactTest, FallingBodyLandsWithContactsAndRestsOnTheGround)
{
    auto* ground = AddBox("Ground", {0, -0.5f, 0}, {20, 1, 20})->AddComponent<ContactRecorder>();
    GameObject* crate = AddBox("Crate", {0, 2, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    auto* crateCalls = crate->AddComponent<ContactRecorder>();
    Step(100);
    // One enter over 100 steps also shows that the crate does not bounce free of the ground and
    // land again.
    EXPECT_EQ(crateCalls->Count("CollisionEnter:Ground"), 1);
    EXPECT_GT(crateCalls->Count("CollisionStay:Ground"), 10);
    EXPECT_EQ(ground->Count("CollisionEnter:Crate"), 1);
    EXPECT_GT(crateCalls->lastContactCount, 0);
    // For the crate the other side is the ground below it, so its normal points up; the ground
    // sees the same contact with the sign turned.
    EXPECT_NEAR(crateCalls->lastNormal.y, 1.0f, 1e-3f) << "normals point from the other side to this one";
    EXPECT_NEAR(ground->lastNormal.y, -1.0f, 1e-3f);
    // The ground's top is at y = 0 and the crate is 1 high, so its centre rests at 0.5.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f) << "the body writes its pose back";

    // Setting the transform of a dynamic body carries the body along, and the next step finds the
    // contact gone.
    crate->transform().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(crateCalls->calls.back(), "CollisionExit:Ground");
}

TEST_F(PhysicsContactTest, IgnoredLayersPassThroughEachOtherUntilSwitchedBack)
{
    PhysicsWorld& physics = PhysicsWorld::Ensure(world);
    GameObject* ground = AddBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ground->SetLayer(10);
    GameObject* crate = AddBox("Crate", {0, 1, 0}, {1, 1, 1});
    crate->SetLayer(9);
    crate->AddComponent<Rigidbody>();
    auto* calls = crate->AddComponent<ContactRecorder>();
    physics.IgnoreLayerCollision(9, 10);
    // Set as (9, 10) and asked as (10, 9): the rule holds for the pair in either order.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(10, 9));
    Step(50);
    EXPECT_TRUE(calls->calls.empty());
    // The ground fills y from -1 to 0, so a centre below -0.5 is deep inside it, which a solid
    // ground would not allow.
    EXPECT_LT(crate->transform().position().y, -0.5f);

    physics.IgnoreLayerCollision(9, 10, false);
    crate->transform().SetPosition({0, 1, 0});
    // Moving the transform does not stop the body, so the speed gathered in the fall is cleared
    // before the second drop.
    crate->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
    Step(50);
    EXPECT_EQ(calls->Count("CollisionEnter:Ground"), 1);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    // A body that detects no collisions falls through as well.
    crate->GetComponent<Rigidbody>()->detectCollisions = false;
    Step(10);
    // The crate rested at 0.5, so any height below 0.4 means that it is sinking into the ground.
    EXPECT_LT(crate->transform().position().y, 0.4f);
    EXPECT_EQ(calls->calls.back(), "CollisionExit:Ground");
    crate->GetComponent<Rigidbody>()->detectCollisions = true;
    crate->transform().SetPosition({0, 1, 0});
    crate->GetComponent<Rigidbody>()->SetVelocity(Vector3::zero());
    Step(50);
    // An assertion, because the last part means nothing unless the crate is at rest on the ground
    // again.
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.02f);

    // Switched off while resting: the crate drops through and the contact ends.
    physics.IgnoreLayerCollision(9, 10);
    Step(50);
    // Below -1 the centre has passed the underside of the ground.
    EXPECT_LT(crate->transform().position().y, -1.0f);
    EXPECT_EQ(calls->calls.back(), "CollisionExit:Ground");
}

// The body has no collider of its own, so the foot's box is its whole shape. One landing must be
// reported once to the object with the collider and once to the object with the Rigidbody.
TEST_F(PhysicsContactTest, ChildColliderOfABodyReportsToTheChildAndTheBody)
{
    AddBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* body = world.CreateGameObject("Body");
    body->transform().SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody>();
    auto* bodyCalls = body->AddComponent<ContactRecorder>();
    GameObject* foot = AddBox("Foot", {0, 1.5f, 0}, {1, 1, 1});
    // Parenting keeps the world position: the foot stays at 1.5 and so hangs 0.5 below the body at
    // 2. That offset gives the resting heights at the end, 0.5 for the foot and 1.0 for the body.
    foot->transform().SetParent(&body->transform());
    auto* footCalls = foot->AddComponent<ContactRecorder>();
    Step(100);
    EXPECT_EQ(footCalls->Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(bodyCalls->Count("CollisionEnter:Ground"), 1);
    EXPECT_EQ(foot->GetComponent<BoxCollider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
    EXPECT_NEAR(foot->transform().position().y, 0.5f, 0.02f) << "the child rides on the body";
    EXPECT_NEAR(body->transform().position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsContactTest, ExplosionForceFallsOffWithDistance)
{
    PhysicsWorld::Ensure(world).SetGravity(Vector3::zero());
    auto addCrate = [&](const char* name, float x) {
        GameObject* crate = AddBox(name, {x, 0, 0}, {1, 1, 1});
        return crate->AddComponent<Rigidbody>();
    };
    Rigidbody* near = addCrate("Near", 2.5f);        // closest point 2 from the blast
    Rigidbody* far = addCrate("Far", 6.5f);          // 6
    Rigidbody* outside = addCrate("Outside", 12.5f); // 12
    for (Rigidbody* body : {near, far, outside})
        body->AddExplosionForce(100.0f, Vector3::zero(), 10.0f, 0.0f, ForceMode::Impulse);
    // The push falls off linearly from the blast to the radius, measured to the closest point: 100
    // * (1 - 2/10) = 80 and 100 * (1 - 6/10) = 40. With the mass left at its default, impulse and
    // speed are the same number.
    EXPECT_NEAR(near->velocity().x, 80.0f, 1e-3f);
    EXPECT_NEAR(far->velocity().x, 40.0f, 1e-3f);
    // The closest point is 12 away, beyond the radius of 10, so the body gets no push at all.
    EXPECT_EQ(outside->velocity(), Vector3::zero());
    EXPECT_NEAR(near->velocity().y, 0.0f, 1e-4f);
}

TEST_F(PhysicsContactTest, ForceModesScaleWithMassAsExpected)
{
    PhysicsWorld::Ensure(world).SetGravity(Vector3::zero());
    GameObject* crate = AddBox("Crate", {0, 0, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    body->mass = 2.0f;
    Step();
    body->AddForce({4, 0, 0}, ForceMode::Impulse);
    // An impulse is divided by the mass, 4 / 2 = 2, and shows in the velocity without a step.
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-4f);
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    // A velocity change leaves the mass out: 2 + 1 = 3.
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-4f);
    body->SetVelocity(Vector3::zero());
    body->AddForce({0, 0, 10}, ForceMode::Acceleration);
    Step();
    // An acceleration acts over the step and ignores the mass: 10 * 0.02 = 0.2.
    EXPECT_NEAR(body->velocity().z, 10.0f * 0.02f, 1e-4f);
    body->SetVelocity(Vector3::zero());
    body->AddForce({0, 0, 10}, ForceMode::Force);
    Step();
    // A force acts over the step too but is divided by the mass: 10 / 2 * 0.02 = 0.1.
    EXPECT_NEAR(body->velocity().z, 5.0f * 0.02f, 1e-4f);
}

// A held thing let go and pushed in the same frame (a gun thrown from the hand) takes the push.
TEST_F(PhysicsContactTest, AKinematicBodyMadeDynamicTakesAPushInTheSameFrame)
{
    PhysicsWorld::Ensure(world).SetGravity(Vector3::zero());
    GameObject* gun = AddBox("Gun", {0, 0, 0}, {1, 1, 1});
    auto* body = gun->AddComponent<Rigidbody>();
    body->isKinematic = true;
    Step();
    body->AddForce({0, 5, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->velocity(), Vector3::zero()) << "a kinematic body is not pushed";
    body->isKinematic = false;
    body->AddForce({0, 5, 0}, ForceMode::Impulse);
    // Exactly 5, not 10: the push given while the body was kinematic was dropped, not saved for
    // later.
    EXPECT_NEAR(body->velocity().y, 5.0f, 1e-4f);
    Step();
    // One step at speed 5 covers about 0.1, so 0.05 is passed with room to spare.
    EXPECT_GT(gun->transform().position().y, 0.05f);
}

TEST_F(PhysicsContactTest, GravityConstraintsAndKinematicMoves)
{
    GameObject* floating = AddBox("Floating", {0, 5, 0}, {1, 1, 1});
    auto* weightless = floating->AddComponent<Rigidbody>();
    weightless->useGravity = false;
    GameObject* rail = AddBox("Rail", {5, 5, 0}, {1, 1, 1});
    auto* railBody = rail->AddComponent<Rigidbody>();
    // With y frozen, neither gravity nor the 3 of upward speed given below may change the height,
    // while x stays free.
    railBody->constraints = kFreezePositionY | kFreezeRotation;
    railBody->SetVelocity({1, 3, 0});
    GameObject* lift = AddBox("Lift", {10, 0, 0}, {1, 1, 1});
    auto* liftBody = lift->AddComponent<Rigidbody>();
    liftBody->isKinematic = true;
    Step();
    liftBody->MovePosition({10, 1, 0});
    EXPECT_EQ(lift->transform().position(), Vector3(10, 0, 0)) << "a kinematic move lands at the step";
    Step(50);
    EXPECT_EQ(floating->transform().position(), Vector3(0, 5, 0));
    EXPECT_NEAR(rail->transform().position().y, 5.0f, 1e-4f);
    // The rail body has run 51 steps of 0.02 at speed 1, about 1.02 in all, so x ends near 6.
    EXPECT_GT(rail->transform().position().x, 5.5f);
    EXPECT_EQ(lift->transform().position(), Vector3(10, 1, 0));
}

TEST_F(PhysicsContactTest, InterpolatedPoseLiesBetweenTheLastTwoSteps)
{
    PhysicsWorld::Ensure(world).SetGravity(Vector3::zero());
    GameObject* crate = AddBox("Crate", {0, 0, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetVelocity({10, 0, 0});
    // The first frame runs one full step and takes the body to 10 * 0.02 = 0.2. The second is too
    // short for another step, so position() stays at 0.2 while the interpolated pose is halfway
    // from 0 to 0.2.
    world.Step(0.02f);
    world.Step(0.01f); // halfway to the next physics step
    EXPECT_NEAR(body->position().x, 0.2f, 1e-4f);
    EXPECT_NEAR(body->InterpolatedPosition().x, 0.1f, 1e-4f);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// At speed 80 a ball covers 1.6 in a step, so a discrete centre goes from z = 1.6 to 3.2, straight
// past a wall that fills 2.9 to 3.1. The continuous ball must stop before the near face. The two
// fly at x = -2 and 2 to keep out of each other's way.
TEST_F(PhysicsContactTest, ContinuousBodiesStopAtThinWallsThatDiscreteOnesPass)
{
    PhysicsWorld::Ensure(world).SetGravity(Vector3::zero());
    AddBox("Wall", {0, 0, 3}, {20, 20, 0.2f});
    auto launch = [&](const char* name, float x, CollisionDetectionMode mode) {
        GameObject* ball = world.CreateGameObject(name);
        ball->transform().SetPosition({x, 0, 0});
        ball->AddComponent<SphereCollider>()->radius = 0.25f;
        ball->GetComponent<SphereCollider>()->ApplyShapeChange();
        auto* body = ball->AddComponent<Rigidbody>();
        body->collisionDetectionMode = mode;
        body->SetVelocity({0, 0, 80});
        return ball;
    };
    GameObject* continuous = launch("Continuous", -2, CollisionDetectionMode::Continuous);
    GameObject* discrete = launch("Discrete", 2, CollisionDetectionMode::Discrete);
    Step(10);
    EXPECT_LT(continuous->transform().position().z, 2.9f);
    EXPECT_GT(discrete->transform().position().z, 3.1f);
}

TEST_F(PhysicsContactTest, ABodyOfSeveralCollidersIsHitPartByPart)
{
    PhysicsWorld::Ensure(world).SetGravity(Vector3::zero());
    GameObject* enemy = world.CreateGameObject("Enemy");
    enemy->transform().SetPosition({0, 0, 10});
    enemy->AddComponent<Rigidbody>();
    GameObject* head = AddBox("Head", {0, 2, 10}, {0.5f, 0.5f, 0.5f});
    head->transform().SetParent(&enemy->transform());
    head->SetTag("Head");
    GameObject* torso = AddBox("Torso", {0, 1, 10}, {1, 1, 1});
    torso->transform().SetParent(&enemy->transform());
    Step();
    RaycastHit hit;
    // The torso ends at y = 1.5, so a ray at y = 2 can meet only the head. The hit names the part,
    // with its own tag, but the rigidbody of the parent.
    ASSERT_TRUE(PhysicsWorld::Ensure(world).Raycast({0, 2, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.gameObject, head);
    EXPECT_EQ(hit.tag, "Head");
    EXPECT_EQ(hit.rigidbody, enemy->GetComponent<Rigidbody>());
    ASSERT_TRUE(PhysicsWorld::Ensure(world).Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_EQ(hit.gameObject, torso);
    // The torso is 1 deep around z = 10, so its near face is at 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    // Taking a part away leaves the rest of the body.
    head->SetActive(false);
    // Asked without a step after SetActive, so the part has to leave the body's shape at once.
    EXPECT_FALSE(PhysicsWorld::Ensure(world).Raycast({0, 2, 0}, {0, 0, 1}, hit, 100.0f));
    EXPECT_TRUE(PhysicsWorld::Ensure(world).Raycast({0, 1, 0}, {0, 0, 1}, hit, 100.0f));
}

// The crate starts exactly at its resting height, so the 200 steps, four seconds, go into settling
// and not into a fall.
TEST_F(PhysicsContactTest, ARestingBodyFallsAsleepAndWakesWhenPushed)
{
    AddBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = AddBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    Step(200);
    EXPECT_TRUE(body->IsSleeping());
    body->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    // The push itself wakes the body; no step is needed first.
    EXPECT_FALSE(body->IsSleeping());
    Step(5);
    EXPECT_GT(crate->transform().position().z, 0.1f);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(PhysicsContactTest, DragSlowsABodyAndTorqueTurnsIt)
{
    PhysicsWorld::Ensure(world).SetGravity(Vector3::zero());
    GameObject* crate = AddBox("Crate", {0, 0, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    body->drag = 1.0f;
    body->SetVelocity({10, 0, 0});
    Step(50); // one second
    // Drag of 1 for one second leaves 10 / e, about 3.68. The tolerance leaves room for the
    // slowing being worked out step by step.
    EXPECT_NEAR(body->velocity().x, 10.0f * std::exp(-1.0f), 0.2f);
    body->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(body->angularVelocity().y, 1.0f, 1e-4f);
    Step(10);
    // One radian per second for 0.2 seconds is about 11 degrees, so 5 still passes if the spin
    // slows a little.
    EXPECT_GT(crate->transform().eulerAngles().y, 5.0f);
}

} // namespace
} // namespace engine

namespace engine {
namespace {

TEST_F(PhysicsContactTest, APartOnAnotherLayerFollowsItsBodyWithoutPushing)
{
    AddBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* player = world.CreateGameObject("Player");
    player->transform().SetPosition({0, 2, 0});
    player->AddComponent<SphereCollider>();
    player->AddComponent<Rigidbody>();
    GameObject* hitbox = AddBox("Hitbox", {0, 1.5f, 0}, {1, 2, 1}); // reaches 0.5 below the ball
    hitbox->SetLayer(14);
    hitbox->transform().SetParent(&player->transform());
    Step(100);
    // At this height the hitbox reaches 1 below the ground's top. It stays there without lifting
    // the ball, because its layer differs from the body's.
    EXPECT_NEAR(player->transform().position().y, 0.5f, 0.02f) << "the ball rests on its own shape";
    RaycastHit hit;
    // The mask holds only layer 14, so the ball in the same place cannot be the answer. The hitbox
    // still takes part in queries and still names the player's body.
    ASSERT_TRUE(PhysicsWorld::Ensure(world).Raycast({0, 0.5f, -5}, {0, 0, 1}, hit, 10.0f, {LayerMask::Of(14)}));
    EXPECT_EQ(hit.gameObject, hitbox);
    EXPECT_EQ(hit.rigidbody, player->GetComponent<Rigidbody>());

    // Back on the body's layer it is part of the body again and holds it up.
    hitbox->SetLayer(0);
    // The box now starts sunk in the ground and has to be pushed out, which lifts the player from
    // 0.5 to 1.5.
    Step(100);
    EXPECT_NEAR(player->transform().position().y, 1.5f, 0.03f); // the box bottom is 1.5 below its centre
}

} // namespace
} // namespace engine

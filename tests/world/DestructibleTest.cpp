/*
 * Breaks a crate by bullets, by direct calls and by bodies entering a volume, and checks that it
 * breaks once. The fixture builds the parts and steps one frame, so tests start with a prop that
 * already shows its aim point. Breaking removes the intact box, rescues the left-over from under
 * it, activates the pieces and pushes them away from the hit. It also raises the prop's event,
 * which a recorder counts.
 */
#include "PropRig.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/Recorder.h"
#include "weapons/Projectile.h"
#include "world/DestroyOnEnemyCollision.h"
#include "world/Destructible.h"
#include "world/TargetSequence.h"

#include <gtest/gtest.h>

#include <optional>

using engine::GameObject;
using engine::Vector3;
using slowfire::Destructible;
using testing_support::EventRecorder;
using testing_support::PropRig;

namespace {

// A crate at z = 10: the intact box bullets hit, two pieces behind it waiting under an
// inactive holder (on the layer bullets break, as the prop's own parts), a left-over (placed under the intact box) and an aim point.
class DestructibleTest : public ::testing::Test, protected PropRig {
protected:
    DestructibleTest()
    {
        world.BeginBuild();
        crate = world.CreateGameObject("crate");
        prop = crate->AddComponent<Destructible>();
        GameObject* box = AddBox("intact", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}, kPropLayer, &crate->transform());
        intact = box;
        GameObject* holder = world.CreateGameObject("pieces");
        holder->transform().SetParent(&crate->transform(), false);
        holder->SetActive(false);
        // Under the inactive holder the pieces are inactive in the hierarchy whatever their own
        // flag says, so they stay out of play until the prop breaks.
        left = AddPiece("left", {-1.0f, 0.0f, 12.0f}, &holder->transform(), kPropLayer);
        right = AddPiece("right", {1.0f, 0.0f, 12.0f}, &holder->transform(), kPropLayer);
        leftOver = world.CreateGameObject("stump");
        // A child is destroyed with its parent, so the prop has to move this object out before it
        // removes the box.
        leftOver->transform().SetParent(&box->transform(), false);
        leftOver->SetActive(false);
        aim = world.CreateGameObject("aim");
        aim->transform().SetParent(&crate->transform(), false);
        aim->SetActive(false);
        prop->destroyedObjectsParent = holder;
        prop->destroyedObjects = {left, right};
        prop->initialObject = box;
        prop->leftOver = leftOver;
        prop->aimTarget = aim;
        destroyed.emplace(prop->OnDestroyCalls);
        world.EndBuild();
        world.Step(kFrame);
    }

    GameObject* crate = nullptr;
    Destructible* prop = nullptr;
    engine::Handle<GameObject> intact; // freed by the destruction: a raw pointer would dangle
    engine::Rigidbody* left = nullptr;
    engine::Rigidbody* right = nullptr;
    GameObject* leftOver = nullptr;
    GameObject* aim = nullptr;
    std::optional<EventRecorder<>> destroyed; // made with the prop it listens to
};

TEST_F(DestructibleTest, AimPointShowsWhileIntact)
{
    EXPECT_TRUE(aim->activeSelf());
    EXPECT_FALSE(prop->isDestroyed);
}

TEST_F(DestructibleTest, BulletSwapsTheIntactObjectForPiecesFlungFromTheHit)
{
    // The bullet meets the box face at z = 9. The pieces lie at x = -1 and 1 and z = 12, so a push
    // away from that point drives them apart sideways and both onward in z.
    Fire({0.0f, 0.0f, 0.0f});
    world.StepFrames(10, kFrame);

    EXPECT_TRUE(prop->isDestroyed);
    EXPECT_EQ(destroyed->count(), 1);
    EXPECT_FALSE(intact) << "the intact box is gone";
    // Asserted before leftOver is read, since that raw pointer would dangle if the object had gone
    // down with the box.
    ASSERT_NE(world.Find("stump"), nullptr) << "the left-over survives though it was under the intact box";
    EXPECT_TRUE(leftOver->activeInHierarchy());
    EXPECT_EQ(leftOver->transform().parent(), &crate->transform());
    EXPECT_FALSE(aim->activeSelf());
    ASSERT_TRUE(left->gameObject().activeInHierarchy());
    EXPECT_LT(left->velocity().x, 0.0f);
    EXPECT_GT(right->velocity().x, 0.0f);
    EXPECT_GT(left->velocity().z, 0.0f) << "away from the bullet";
    EXPECT_GT(right->velocity().z, 0.0f);
}

// Two pellets reaching the crate in the same frame, and a later one striking a flung piece
// (still part of the prop): only the first report counts.
TEST_F(DestructibleTest, HitsAfterTheDestructionDoNothing)
{
    auto* sequence = world.CreateGameObject("secret")->AddComponent<slowfire::TargetSequence>();
    // The sequence expects a single 1, so a destroy event raised twice would turn hitOrder into
    // {1, 1}.
    sequence->correcthitOrder = {1};
    prop->OnDestroyCalls.AddListener(sequence, [sequence] { sequence->ReportProgress(1); });
    EventRecorder secrets(slowfire::TargetSequence::OnSecretFound);

    Fire({-0.3f, 0.0f, 0.0f});
    Fire({0.3f, 0.0f, 0.0f});
    world.StepFrames(10, kFrame);
    ASSERT_EQ(destroyed->count(), 1);
    // Stopping the piece makes a further push visible as motion and keeps it in place for the late
    // bullet, which is aimed at its position.
    right->SetVelocity(Vector3::zero());
    const Vector3 piece = right->position();
    slowfire::Projectile* late = Fire({piece.x, piece.y, 0.0f});
    world.StepFrames(10, kFrame);

    ASSERT_TRUE(late->hasHit);
    EXPECT_NEAR(late->transform().position().z, piece.z - 0.1f, 0.01f) << "stopped by the piece";

    EXPECT_EQ(right->velocity(), Vector3::zero()) << "the piece was struck and not pushed again";
    EXPECT_EQ(destroyed->count(), 1);
    EXPECT_EQ(sequence->hitOrder, std::vector<int>{1});
    EXPECT_EQ(secrets.count(), 1) << "the sequence is not spoilt by a double report";
}

TEST_F(DestructibleTest, DoubleHitPushesThePiecesOnlyOnce)
{
    const Vector3 from{0.0f, 0.0f, 9.0f}; // the crate's face
    prop->DestroyObject(from, 1.0f);
    // No frame passes between the two calls, so the first must mark the prop as destroyed at once;
    // a mark set in the next frame would let the second push through.
    prop->DestroyObject(from, 1.0f);
    world.StepFrames(2, kFrame);
    const float doubled = right->velocity().magnitude();

    // A second world gives the yardstick: a piece at the same place, hit once from the same point
    // with the same force. The test thus needs no fixed speed, which would depend on the push
    // formula.
    PropRig single;
    single.world.BeginBuild();
    GameObject* holder = single.world.CreateGameObject("pieces");
    engine::Rigidbody* piece = single.AddPiece("right", {1.0f, 0.0f, 12.0f}, &holder->transform());
    auto* lone = holder->AddComponent<Destructible>();
    lone->destroyedObjects = {piece};
    single.world.EndBuild();
    single.world.Step(kFrame);
    lone->DestroyObject(from, 1.0f);
    single.world.StepFrames(2, kFrame);

    EXPECT_GT(doubled, 0.0f);
    EXPECT_NEAR(doubled, piece->velocity().magnitude(), 1e-4f);
}

struct ContactCase {
    const char* name;
    int layer;
    bool destroyOnEnemyCollision;
    bool breaks;
};

class DestroyOnContactTest : public DestructibleTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(DestroyOnContactTest, BodyEnteringTheVolumeBreaksThePropByLayer)
{
    GameObject* zone = AddBox("zone", {0.0f, 0.0f, 10.0f}, {3.0f, 3.0f, 3.0f});
    zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
    // The collider already exists when it is made a trigger, so the change is applied explicitly.
    zone->GetComponent<engine::BoxCollider>()->ApplyShapeChange();
    auto* contact = zone->AddComponent<slowfire::DestroyOnEnemyCollision>();
    contact->enemyLayer = kBodyLayer;
    contact->enemyHeadLayer = kBodyLayer + 1;
    contact->playerLayer = kPlayerLayer;
    contact->collisionForce = 2;
    contact->destroyOnEnemyCollision = GetParam().destroyOnEnemyCollision;
    contact->destructibleBehaviour = prop;
    GameObject* mover = AddBall("mover", {0.0f, 0.0f, 4.0f}, GetParam().layer);
    // The mover waits at z = 4, well short of the zone's face at 8.5, to show that the prop stays
    // whole until something enters.
    world.StepFrames(3, kFrame);
    ASSERT_FALSE(prop->isDestroyed);

    // The ball's centre stops half a unit before the zone, so its rim makes the contact. Seen from
    // there the right piece lies towards positive x, which the push must follow.
    mover->transform().SetPosition({0.0f, 0.0f, 8.0f});
    world.StepFrames(3, kFrame);

    EXPECT_EQ(prop->isDestroyed, GetParam().breaks);
    EXPECT_EQ(destroyed->count(), GetParam().breaks ? 1 : 0);
    if (GetParam().breaks) {
        EXPECT_GT(right->velocity().x, 0.0f) << "pushed from the body's position";
    }
}

// The switch concerns enemies alone: the player breaks the prop with it off, and an unrelated
// layer does not even with it on.
INSTANTIATE_TEST_SUITE_P(Layers, DestroyOnContactTest,
                         ::testing::Values(ContactCase{"Player", PropRig::kPlayerLayer, false, true},
                                           ContactCase{"EnemyBody", PropRig::kBodyLayer, true, true},
                                           ContactCase{"EnemyHead", PropRig::kBodyLayer + 1, true, true},
                                           ContactCase{"EnemyWhenSwitchedOff", PropRig::kBodyLayer, false, false},
                                           ContactCase{"OtherLayer", 0, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestructibleTest, ContactVolumeWithoutADestructibleIsLogged)
{
    // The zone stands at z = 20, away from the crate at 10, and the ball starts inside it, so
    // contact comes without a move.
    GameObject* zone = AddBox("zone", {0.0f, 0.0f, 20.0f}, {3.0f, 3.0f, 3.0f});
    zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
    zone->GetComponent<engine::BoxCollider>()->ApplyShapeChange();
    zone->AddComponent<slowfire::DestroyOnEnemyCollision>()->playerLayer = kPlayerLayer;
    AddBall("player", {0.0f, 0.0f, 20.0f}, kPlayerLayer);
    world.StepFrames(3, kFrame);

    EXPECT_TRUE(log.Contains("DestroyOnEnemyCollision 'zone': no destructible set"));
    EXPECT_FALSE(prop->isDestroyed);
}

} // namespace

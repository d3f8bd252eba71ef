/*
 * Shoots health objects with real bullets and checks what is left of them: a target swapped for
 * its bursting version, a traceable object that dies, a dummy that cannot be hurt. Place puts any
 * of these health components at z = 10, in line with bullets fired from the origin, and
 * BuildBrokenTarget supplies the burst as a template. The burst is also tested alone, for the push
 * it gives its fragments and for the time it takes to clear itself away.
 */
#include "PropRig.h"

#include "enemies/DummyHealth.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/Projectile.h"
#include "world/Target.h"
#include "world/TargetExplosion.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using engine::Vector3;
using testing_support::PropRig;

namespace {

constexpr float kRadius = 2.0f;
constexpr float kDestroyDelay = 1.0f;

// Fragments at growing distances from the burst's centre; the last lies beyond its radius.
const float kFragmentDistances[] = {0.5f, 1.2f, 3.0f};

// Run through the template to make a fresh burst. Equal least and greatest force take chance out
// of the push, so the fragments' speeds differ only by distance: those at 0.5 and 1.2 lie inside
// the radius of 2, the one at 3.0 outside.
GameObject* BuildBrokenTarget(engine::World& world)
{
    GameObject* root = world.CreateGameObject("broken");
    auto* burst = root->AddComponent<slowfire::TargetExplosion>();
    burst->minForce = 300.0f;
    burst->maxForce = 300.0f;
    burst->radius = kRadius;
    burst->destroyDelay = kDestroyDelay;
    for (float distance : kFragmentDistances) {
        GameObject* fragment = world.CreateGameObject("fragment");
        fragment->transform().SetParent(&root->transform(), false);
        // Local, so the fragments keep their distances wherever the burst is placed.
        fragment->transform().SetLocalPosition({distance, 0.0f, 0.0f});
        fragment->AddComponent<engine::BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
        // With no gravity, a speed can come only from the burst.
        fragment->AddComponent<engine::Rigidbody>()->useGravity = false;
    }
    return root;
}

// Counts health reports at or below zero, not deaths as such, so an object hit again after dying
// adds another.
struct Deaths {
    int raised = 0;
    void Record(float current, float, float) { raised += current <= 0.0f ? 1 : 0; }
};

class TargetTest : public ::testing::Test, protected PropRig {
protected:
    // A target (or other health object) at z = 10 with a body bullets hit.
    template <class Health>
    Health* Place(const char* name)
    {
        world.BeginBuild();
        GameObject* root = world.CreateGameObject(name);
        // Turned by 40 degrees, so a burst that copied the target's rotation would be found out.
        root->transform().SetPositionAndRotation({0.0f, 0.0f, 10.0f}, engine::Quaternion::Euler({0.0f, 40.0f, 0.0f}));
        auto* health = root->AddComponent<Health>();
        health->maxHealth = 30.0f;
        // The box's position is in world space, so the body sits on the turned root rather than 10
        // units beyond it.
        AddBox("body", {0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 0.2f}, kBodyLayer, &root->transform());
        world.EndBuild();
        world.Step(kFrame);
        return health;
    }

    std::vector<GameObject*> Fragments() const
    {
        std::vector<GameObject*> found;
        for (const auto& object : world.objects())
            if (!object->IsDestroyed() && object->name() == "fragment")
                found.push_back(object.get());
        return found;
    }

    engine::Template broken{"broken", BuildBrokenTarget};
};

TEST_F(TargetTest, ShotDownTargetIsReplacedByItsBurstingVersionUnrotated)
{
    auto* target = Place<slowfire::Target>("target");
    target->shatterVersion = &broken;
    const engine::Handle<GameObject> targetObject(&target->gameObject());

    // 20 of 30 health leaves 10, so the first hit must not fell the target; the second takes it to
    // -10.
    Fire({0.0f, 0.0f, 0.0f}, 20.0f);
    // The flight of 10 units takes about six frames, so ten are enough for the hit and what
    // follows from it.
    world.StepFrames(10, kFrame);
    ASSERT_TRUE(targetObject) << "still standing after one hit";
    Fire({0.0f, 0.0f, 0.0f}, 20.0f);
    world.StepFrames(10, kFrame);

    EXPECT_FALSE(targetObject);
    GameObject* burst = world.Find("broken");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().position(), Vector3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(burst->transform().rotation(), engine::Quaternion::identity());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TargetTest, BurstForceFallsOffWithDistanceAndEndsAtTheRadius)
{
    GameObject* burst = world.Instantiate(broken, {0.0f, 5.0f, 0.0f}, engine::Quaternion::identity());
    world.Step(kFrame);
    burst->GetComponent<slowfire::TargetExplosion>()->Explode();
    world.StepFrames(3, kFrame);

    std::vector<float> speeds;
    // The fragments lie along +x from the centre, so the push shows in x. The speeds line up with
    // kFragmentDistances because the test counts on the world listing objects in the order they
    // were created.
    for (GameObject* fragment : Fragments())
        speeds.push_back(fragment->GetComponent<engine::Rigidbody>()->velocity().x);
    ASSERT_EQ(speeds.size(), 3u);
    EXPECT_GT(speeds[0], speeds[1]);
    EXPECT_GT(speeds[1], 0.0f);
    // Exactly zero is fair here: nothing else acts on a body without gravity that the burst leaves
    // out.
    EXPECT_EQ(speeds[2], 0.0f) << "beyond the radius";
}

TEST_F(TargetTest, FragmentsGoAfterTheDelayAndTheBurstASecondLater)
{
    GameObject* burst = world.Instantiate(broken, {0.0f, 5.0f, 0.0f}, engine::Quaternion::identity());
    world.Step(kFrame);
    burst->GetComponent<slowfire::TargetExplosion>()->Explode();
    const engine::Handle<GameObject> burstHandle(burst);

    // 55 frames are 0.92 s, before the delay of 1 s, and 65 are 1.08 s, just after it. The last 60
    // bring the total to 2.08 s, past the further second the burst object itself is kept.
    world.StepFrames(55, kFrame);
    EXPECT_EQ(Fragments().size(), 3u);
    world.StepFrames(10, kFrame);
    EXPECT_TRUE(Fragments().empty());
    EXPECT_TRUE(burstHandle);
    world.StepFrames(60, kFrame);
    EXPECT_FALSE(burstHandle);
}

TEST_F(TargetTest, TargetWithoutShatterVersionIsLoggedAndStillFalls)
{
    auto* target = Place<slowfire::Target>("bare");
    const engine::Handle<GameObject> targetObject(&target->gameObject());
    // One bullet of 50 is more than the 30 health, so the missing version is met at once.
    Fire({0.0f, 0.0f, 0.0f}, 50.0f);
    world.StepFrames(10, kFrame);

    EXPECT_TRUE(log.Contains("Target 'bare': no shatter version"));
    EXPECT_FALSE(targetObject);
}

TEST_F(TargetTest, TraceableObjectTakesBulletsAndDiesOnce)
{
    auto* traceable = Place<slowfire::TraceableObject>("traceable");
    Deaths deaths;
    traceable->updateHealth.Add(&deaths, &Deaths::Record);

    for (int shot = 0; shot < 3; ++shot) {
        Fire({0.0f, 0.0f, 0.0f}, 20.0f);
        world.StepFrames(10, kFrame);
    }

    // Three hits of 20 all count, the last one on an object already dead: 30, 10, -10, -30.
    EXPECT_FLOAT_EQ(traceable->currentHealth, -30.0f);
    EXPECT_TRUE(traceable->isDead);
    EXPECT_EQ(deaths.raised, 2) << "health reported at and below zero";
}

TEST_F(TargetTest, TrainingDummyIgnoresEveryBullet)
{
    auto* dummy = Place<slowfire::DummyHealth>("dummy");
    Deaths deaths;
    dummy->updateHealth.Add(&deaths, &Deaths::Record);
    const float before = dummy->currentHealth;

    for (int shot = 0; shot < 3; ++shot) {
        // Each bullet alone would kill an object with 30 health.
        Fire({0.0f, 0.0f, 0.0f}, 100.0f);
        world.StepFrames(10, kFrame);
    }

    EXPECT_EQ(dummy->currentHealth, before);
    EXPECT_FALSE(dummy->isDead);
    EXPECT_EQ(deaths.raised, 0);
    EXPECT_TRUE(dummy->gameObject().activeSelf());
}

} // namespace

/*
 * Steps a world in fixed frames and checks when timed components switch their object off or
 * destroy it. Each test sets the durations between BeginBuild and EndBuild, then lets Seconds run
 * to just before and just after the expected moment. The margins are a few frames wide, so the
 * checks do not hang on the exact frame.
 */
#include "core/DeactivateAfterTime.h"
#include "core/DestroyAfterTime.h"
#include "core/DisableAfterTime.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.05f;

class LifetimeTest : public testing::Test {
protected:
    // Rounds to whole frames: 0.15 s gives 3 steps even if the float quotient falls slightly under
    // 3.
    void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
    engine::World world;
};

TEST_F(LifetimeTest, APooledEffectLeavesItsParentAndGoesOffAtTheOriginAfterItsLife)
{
    world.BeginBuild();
    engine::GameObject* pool = world.CreateGameObject("Pool");
    engine::GameObject* effect = world.CreateGameObject("Effect");
    effect->transform().SetParent(&pool->transform());
    effect->transform().SetPosition({3, 1, 2});
    effect->AddComponent<slowfire::DisableAfterTime>()->lifeTime = 1.0f;
    world.EndBuild();
    // No frame has run yet, so the effect has to leave its parent as the build ends.
    EXPECT_EQ(effect->transform().parent(), nullptr);
    Seconds(0.9f);
    EXPECT_TRUE(effect->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->transform().position(), engine::Vector3::zero());
}

TEST_F(LifetimeTest, AnEffectEnabledAgainLivesItsWholeTimeAgain)
{
    world.BeginBuild();
    engine::GameObject* effect = world.CreateGameObject("Effect");
    effect->AddComponent<slowfire::DisableAfterTime>()->lifeTime = 1.0f;
    world.EndBuild();
    Seconds(0.6f);
    effect->SetActive(false);
    effect->SetActive(true);
    Seconds(0.6f);
    EXPECT_TRUE(effect->activeSelf()) << "1.2 s since the first start, 0.6 s since the second";
    // Brings the time since the second start to 1.1 s, past the lifetime of 1.
    Seconds(0.5f);
    EXPECT_FALSE(effect->activeSelf());
}

// Switched on again before its call, it keeps the full duration from the new start.
TEST_F(LifetimeTest, AnObjectGoesOffItsDurationAfterItWasLastSwitchedOn)
{
    world.BeginBuild();
    engine::GameObject* marker = world.CreateGameObject("Marker");
    marker->AddComponent<slowfire::DeactivateAfterTime>()->duration = 0.4f;
    world.EndBuild();
    Seconds(0.2f);
    marker->SetActive(false);
    marker->SetActive(true);
    // Now 0.5 s since the first start but 0.3 s since the second, so a call left over from the
    // first would show here.
    Seconds(0.3f);
    EXPECT_TRUE(marker->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(marker->activeSelf());
}

// With the collider handed over it must be off while sinking; without it the same collider must
// stay on.
struct SinkCase {
    bool withCollider;
};

class DestroyAfterTimeTest : public LifetimeTest, public testing::WithParamInterface<SinkCase> {};

TEST_P(DestroyAfterTimeTest, DebrisSinksWithItsColliderOffThenGoes)
{
    engine::GameObject* debris = world.CreateGameObject("Debris");
    world.BeginBuild();
    auto* box = debris->AddComponent<engine::BoxCollider>();
    auto* lifetime = debris->AddComponent<slowfire::DestroyAfterTime>();
    if (GetParam().withCollider)
        lifetime->col = box;
    world.EndBuild();
    // The handle turns false once the object is destroyed, where a raw pointer would dangle.
    const engine::Handle<engine::GameObject> handle(debris);
    Seconds(0.55f);
    EXPECT_EQ(box->enabled(), !GetParam().withCollider) << "sinking through the floor";
    // 0.95 s in total, still alive; the next 0.1 s passes the end.
    Seconds(0.4f);
    EXPECT_TRUE(handle);
    Seconds(0.1f);
    EXPECT_FALSE(handle) << "gone after time + timeToSink";
}

INSTANTIATE_TEST_SUITE_P(Colliders, DestroyAfterTimeTest, testing::Values(SinkCase{true}, SinkCase{false}));

} // namespace

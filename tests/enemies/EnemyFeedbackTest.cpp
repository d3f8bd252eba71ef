/*
 * Checks what the player sees of enemies after a kill and off camera. Both tests spawn a content
 * enemy, step the world once so it is set up, cause one change and then read the result from the
 * enemy's components. The first kills a grunt and reads its ragdoll's drawn materials on both
 * sides of the fade timer. The second turns a camera away from a boss and back, and watches its
 * behavior tree and its rifle's trigger.
 */
#include "EnemyLevel.h"

#include "enemies/DeactivateEnemyOffScreen.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyRifle.h"
#include "enemies/MaterialFadeOut.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/Recorder.h"

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vector3;

class EnemyFeedbackTest : public EnemyLevel {
protected:
    EnemyFeedbackTest() { BuildNavMesh(); }
};

// A ragdoll's parts turn see-through white a while after it falls.
TEST_F(EnemyFeedbackTest, AFallenRagdollFadesToSeeThroughWhiteAfterItsTimer)
{
    GameObject* grunt = SpawnEnemy("EnemyGrunt", {0, 0, 0});
    world.Step(kFrame);
    auto* health = grunt->GetComponent<slowfire::EnemyHealth>();
    GameObject* ragdoll = health->ragdoll.Get();
    // One point more than the current health makes the hit deadly whatever the template's health
    // is.
    health->TakeDamage(health->currentHealth + 1.0f, 1.0f, {0, 0, 1});
    const auto* fade = ragdoll->GetComponent<slowfire::MaterialFadeOut>();
    ASSERT_NE(fade, nullptr);
    // The two runs bracket the timer: the first ends 0.2 s before it, when the part must still be
    // opaque, and the next 0.4 s ends 0.2 s past it.
    Run(fade->timer - 0.2f);
    const engine::Renderer* torso = fade->objects.front().Get();
    EXPECT_FLOAT_EQ(torso->drawnMaterial().alpha(), 1.0f);
    Run(0.4f);
    for (const auto& part : fade->objects) {
        const engine::Material& look = part->drawnMaterial();
        EXPECT_FLOAT_EQ(look.alpha(), fade->alphaValue);
        EXPECT_FLOAT_EQ(look.color.r, 1.0f);
    }
}

// The warden pauses while no camera sees it and lets go of its trigger; seen, it goes on.
TEST_F(EnemyFeedbackTest, ABossNoCameraSeesIsPausedAndGoesOnWhenSeenAgain)
{
    world.BeginBuild();
    GameObject* eye = world.CreateGameObject("Eye");
    eye->transform().SetPosition({0, 1.5f, -10});
    eye->AddComponent<engine::Camera>();
    world.EndBuild();
    GameObject* boss = SpawnEnemy("EnemyWarden", {0, 0, 0}, 180.0f);
    world.Step(kFrame);
    auto* tree = boss->GetComponent<engine::BehaviorTree>();
    auto* rifle = boss->GetComponentInChildren<slowfire::EnemyRifle>();
    ASSERT_TRUE(tree->IsRunning());
    testing_support::EventRecorder<engine::BehaviorTree*> hidden(slowfire::DeactivateEnemyOffScreen::OnInvisible);
    rifle->startShooting = true;
    // The eye stands at z = -10 and looks along +z at the boss at the origin, so half a turn puts
    // the boss behind it.
    eye->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0)); // looks away
    world.Step(kFrame);
    EXPECT_TRUE(tree->IsPaused());
    EXPECT_FALSE(rifle->startShooting);
    EXPECT_EQ(hidden.Values<0>(), std::vector<engine::BehaviorTree*>{tree});
    eye->transform().SetRotation(engine::Quaternion::identity());
    world.Step(kFrame);
    EXPECT_TRUE(tree->IsRunning());
}

} // namespace
} // namespace enemytest

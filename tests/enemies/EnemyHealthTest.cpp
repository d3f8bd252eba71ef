/*
 * Checks how an enemy takes damage and dies, and what its death sets off: challenge counts,
 * despawn events, the crowd's list, ragdolls and flashes. The fixture puts a player, a navigation
 * mesh and a crowd controller in place, and each test then spawns its grunts and hurts them
 * through the same damage call the helpers use. Events are recorded from just before the action,
 * so the counts hold only what that action raised. The last test leaves health aside and checks
 * the walking speed handed to the animator.
 */
#include "EnemyLevel.h"

#include "enemies/EnemyAnimationController.h"
#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyFlashWhiteFX.h"
#include "enemies/EnemyHealth.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "signals/DailyChallengesSignals.h"
#include "signals/TimeManagerSignals.h"
#include "support/Recorder.h"
#include "time/LocationHitManager.h"

#include <cmath>
#include <string>
#include <vector>

namespace enemytest {
namespace {

using engine::GameObject;
using engine::Vector3;
using slowfire::EnemyHealth;

// Grunts of the content on the floor, a player far off, and the crowd controller.
class EnemyHealthTest : public EnemyLevel {
protected:
    // The player has to come before the crowd controller, which is given the player pointer as it
    // stands at that moment.
    EnemyHealthTest()
    {
        AddPlayer({0, 0, -15});
        BuildNavMesh();
        crowd = AddCrowd();
    }

    // The action id is set before the enemy wakes, and the frame stepped afterwards completes its
    // setup, so the returned component is ready to be hit. An empty id stands for an enemy with no
    // challenge of its own.
    EnemyHealth* Grunt(const Vector3& at = {0, 0, 0}, const std::string& actionId = "killSentinel")
    {
        GameObject* enemy = SpawnEnemy("EnemyGrunt", at, 0.0f, [&](GameObject& object) {
            object.GetComponent<EnemyHealth>()->challengeActionId = actionId;
        });
        world.Step(kFrame);
        return enemy->GetComponent<EnemyHealth>();
    }

    static void Kill(EnemyHealth& enemy, float force = 1.0f, const Vector3& direction = {0, 0, 1})
    {
        enemy.TakeDamage(enemy.currentHealth + 1.0f, force, direction);
    }

    slowfire::EnemyCrowndController* crowd = nullptr;
};

// Turns each raise into one string so that a whole sequence compares in a single check, order
// included: the id "slowMoKill" with amount 1 becomes "slowMoKill 1".
std::vector<std::string> Actions(const testing_support::EventRecorder<std::string_view, int>& recorded)
{
    std::vector<std::string> ids;
    for (const auto& [id, amount] : recorded.raises)
        ids.push_back(std::string(id) + " " + std::to_string(amount));
    return ids;
}

TEST_F(EnemyHealthTest, AKillCountsItsOwnChallengeActionAndInSlowMotionAlsoASlowMotionKill)
{
    struct Case {
        bool slowMotion;
        std::string actionId;
        std::vector<std::string> counted;
    };
    // The two conditions are independent, so all four pairs are tried. With both true the enemy's
    // own action comes first, and with neither the list must be empty.
    const std::vector<Case> cases{{false, "killSentinel", {"killSentinel 1"}},
                                  {true, "killSentinel", {"killSentinel 1", "slowMoKill 1"}},
                                  {true, "", {"slowMoKill 1"}},
                                  {false, "", {}}};
    for (const Case& c : cases) {
        // A new recorder for each case starts with no raises, so kills of earlier cases don't
        // count.
        testing_support::EventRecorder<std::string_view, int> actions(slowfire::DailyChallengesSignals::OnAction);
        slowfire::TimeManagerSignals::inSlowMo = c.slowMotion;
        EnemyHealth* enemy = Grunt({0, 0, 0}, c.actionId);
        Kill(*enemy);
        EXPECT_EQ(Actions(actions), c.counted) << c.slowMotion << " '" << c.actionId << "'";
    }
    // The flag is static and outlives this test's world, so leaving it set would put later tests
    // in slow motion.
    slowfire::TimeManagerSignals::inSlowMo = false;
}

TEST_F(EnemyHealthTest, WithoutTheChallengeKitAKillIsLoggedAsNotCounted)
{
    Kill(*Grunt());
    EXPECT_TRUE(log.Contains("Daily Challenges not activated!"));
}

TEST_F(EnemyHealthTest, AShotDuringTheDeathDelayIsIgnored)
{
    EnemyHealth* enemy = Grunt();
    enemy->ragdoll.Reset(); // the death animation plays in place
    testing_support::EventRecorder<> deaths(enemy->OnDeath);
    Kill(*enemy);
    // Long enough for the animator to enter the death state, yet still inside the death delay, so
    // the second shot meets a dying enemy.
    Run(0.3f);
    engine::Animator& animator = AnimatorOf(enemy->gameObject());
    ASSERT_TRUE(animator.IsInState("DeathMOD"));
    // Read after the kill, as the deadly hit has already changed it; the ignored shot must leave
    // this value alone.
    const float health = enemy->currentHealth;
    testing_support::EventRecorder<> hits(enemy->OnTakenHit);
    enemy->TakeDamage(25.0f, 1.0f, {0, 0, 1});
    Run(0.1f);
    EXPECT_TRUE(animator.IsInState("DeathMOD"));
    EXPECT_FLOAT_EQ(enemy->currentHealth, health);
    EXPECT_EQ(hits.count(), 0);
    EXPECT_EQ(deaths.count(), 1);
}

TEST_F(EnemyHealthTest, ABossHitPlaysNoHitReactionButTakesTheDamage)
{
    for (bool isBoss : {false, true}) {
        // Each pass gets a new grunt at full health, so the expected loss is 10 both times and no
        // earlier hit reaction is still playing.
        EnemyHealth* enemy = Grunt();
        enemy->isBoss = isBoss;
        enemy->TakeDamage(10.0f, 1.0f, {0, 0, 1});
        // No frame is stepped after the hit, so the reaction has to start within the damage call.
        EXPECT_EQ(AnimatorOf(enemy->gameObject()).IsInState("Hit"), !isBoss);
        EXPECT_FLOAT_EQ(enemy->currentHealth, enemy->maxHealth - 10.0f);
    }
}

// The crowd controller forgets the enemy when it dies; the corpse's own departure later
// changes nothing.
TEST_F(EnemyHealthTest, AKillByCommandDespawnsAtOnceCountsNothingAndTheSecondDespawnIsIgnored)
{
    EnemyHealth* commanded = Grunt({-3, 0, 0});
    Grunt({3, 0, 0});
    ASSERT_EQ(crowd->currentEnemies.size(), 2u);
    testing_support::EventRecorder<std::string_view, int> actions(slowfire::DailyChallengesSignals::OnAction);
    testing_support::EventRecorder<engine::BehaviorTree*> despawns(EnemyHealth::OnDespawn);
    // The event comes twice: once inside this call and again when the death delay has run out. The
    // crowd goes from 2 to 1 on the first, and the second must not remove the other grunt.
    commanded->killByCommand();
    EXPECT_EQ(despawns.count(), 1);
    EXPECT_EQ(crowd->currentEnemies.size(), 1u);
    EXPECT_FALSE(commanded->bt->IsRunning());
    Run(commanded->deathDelay + 0.1f);
    EXPECT_EQ(despawns.count(), 2);
    EXPECT_EQ(crowd->currentEnemies.size(), 1u);
    EXPECT_EQ(actions.count(), 0);
}

TEST_F(EnemyHealthTest, EachRagdollFallsPushedAlongTheLastHitByItsOwnForceOnce)
{
    std::vector<EnemyHealth*> enemies{Grunt({-3, 0, 0}), Grunt({3, 0, 0})};
    // Taken before the kills because a hit scales the enemy's own force in place. Both grunts must
    // end at exactly twice this value: a force shared between them would have been doubled twice,
    // giving four times.
    const Vector3 force = enemies[0]->projectileForce;
    for (EnemyHealth* enemy : enemies)
        Kill(*enemy, 2.0f, {0, 0, 3});
    world.Step(kFrame);
    for (EnemyHealth* enemy : enemies) {
        EXPECT_EQ(enemy->projectileForce, force * 2.0f);
        GameObject* ragdoll = enemy->ragdoll.Get();
        ASSERT_NE(ragdoll, nullptr);
        EXPECT_TRUE(ragdoll->activeSelf());
        EXPECT_EQ(ragdoll->transform().parent(), nullptr) << "it falls where the enemy stood, on its own";
        EXPECT_GT(ragdoll->GetComponent<engine::Rigidbody>()->velocity().z, 1.0f);
        EXPECT_FALSE(enemy->graphics->activeSelf());
    }
    Run(enemies[0]->deathDelay + 0.1f);
    EXPECT_TRUE(crowd->currentEnemies.empty());
}

TEST_F(EnemyHealthTest, ABadLocationHitFlashesOnlyTheEnemyItNamesForHalfARealSecond)
{
    EnemyHealth* hit = Grunt({-3, 0, 0});
    EnemyHealth* other = Grunt({3, 0, 0});
    auto emission = [](const EnemyHealth* enemy) {
        return enemy->GetComponent<slowfire::EnemyFlashWhiteFX>()->mesh->material().emissionColor;
    };
    // The untouched grunt comes from the same template, so its emission serves as the resting
    // color for both.
    const engine::Color rest = emission(other);
    slowfire::LocationHitManager::OnBadHit.Raise(&hit->gameObject());
    const auto* fx = hit->GetComponent<slowfire::EnemyFlashWhiteFX>();
    const engine::Color flashed = fx->badflashColor * fx->flashIntensity;
    EXPECT_FLOAT_EQ(emission(hit).r, flashed.r);
    EXPECT_FLOAT_EQ(emission(other).r, rest.r);
    world.time.timeScale = 0.05f; // the flash runs on real time
    // At this time scale 0.6 s of frames is only 0.03 s of game time. A flash timed by the game
    // clock would still be showing.
    Run(0.6f);
    EXPECT_FLOAT_EQ(emission(hit).r, rest.r);
}

// A walker on the mesh with the grunts' animation, its states left still.
TEST_F(EnemyHealthTest, TheWalkingSpeedIsAFractionOfMaxSpeedAndNothingWhenMaxSpeedIsZero)
{
    world.BeginBuild();
    GameObject* walker = world.CreateGameObject("Walker");
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    agent->speed = 2.0f;
    auto* animator = walker->AddComponent<engine::Animator>();
    animator->controller = content.Find<engine::AnimatorController>("EnemyAnimator");
    // With the animator off no state runs, but its Speed parameter can still be written and read.
    animator->SetEnabled(false);
    auto* walk = walker->AddComponent<slowfire::EnemyAnimationController>();
    walk->animator = animator;
    walk->agent = agent;
    world.EndBuild();
    world.Step(kFrame);
    agent->SetDestination({0, 0, 10});
    // At full pace the agent's 2 m/s over 2.4 gives about 0.83. The zero pass keeps the agent
    // walking, so a plain division would give infinity, which the finite check catches.
    for (float maxSpeed : {2.4f, 0.0f}) {
        walk->maxSpeed = maxSpeed;
        Run(0.5f);
        const float speed = animator->GetFloat("Speed");
        EXPECT_TRUE(std::isfinite(speed)) << maxSpeed;
        if (maxSpeed > 0.0f) {
            EXPECT_GT(speed, 0.1f) << "it walks";
            EXPECT_NEAR(speed, agent->velocity().magnitude() / maxSpeed, 1e-4f);
        } else {
            EXPECT_EQ(speed, 0.0f);
        }
    }
}

} // namespace
} // namespace enemytest

/*
 * Spawns rows of tree-driven enemies and checks which of them the crowd controller lets run as the
 * player moves and enemies die, leave or arrive. The enemies list mirrors the row from near to
 * far, so Running can be compared position by position; a test that destroys enemies must also
 * erase them from it. Regular changes of turn need a wait of updateInterval, while a departure is
 * handled within a step. The controller also announces when few enemies are left.
 */
#include "EnemyLevel.h"
#include "ScriptedGun.h"

#include "enemies/EnemyCrowndController.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyWeaponController.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/GameObject.h"
#include "support/Recorder.h"

#include <vector>

namespace enemytest {
namespace {

using engine::GameObject;
using slowfire::EnemyCrowndController;

// Skirmishers (enemies run by their trees) in a row along x, 4 m apart from x = 4, with the
// player at the origin and the crowd controller taking turns for them.
class CrowdActivationTest : public EnemyLevel {
protected:
    CrowdActivationTest()
    {
        AddPlayer({0, 0, 0});
        BuildNavMesh();
        crowd = AddCrowd();
    }

    // Positions follow from the list size: seven enemies stand at x = 4, 8 and so on up to 28, and
    // a later call goes on from there.
    void SpawnRow(int count)
    {
        for (int i = 0; i < count; ++i)
            enemies.push_back(SpawnEnemy("EnemySkirmisher", {4.0f + 4.0f * static_cast<float>(enemies.size()), 0, 0}, 90.0f,
                                         [](GameObject& enemy) {
                                             ScriptTheGun(enemy);
                                         }));
        world.Step(kFrame);
    }

    static bool Runs(const GameObject* enemy) { return enemy->GetComponent<engine::BehaviorTree>()->IsRunning(); }

    std::vector<bool> Running() const
    {
        std::vector<bool> running;
        for (const GameObject* enemy : enemies)
            running.push_back(Runs(enemy));
        return running;
    }

    static ScriptedGun& GunOf(const GameObject& enemy) { return *enemy.GetComponentInChildren<ScriptedGun>(); }

    EnemyCrowndController* crowd = nullptr;
    std::vector<GameObject*> enemies;
};

TEST_F(CrowdActivationTest, OnlyTheThreeNearestRunTheirTreesFromTheStart)
{
    SpawnRow(7);
    EXPECT_EQ(crowd->currentEnemies.size(), 7u);
    EXPECT_EQ(Running(), (std::vector<bool>{true, true, true, false, false, false, false}));
    // Waiting enemies have their tree disabled as well as stopped.
    EXPECT_FALSE(enemies[3]->GetComponent<engine::BehaviorTree>()->enabled());
}

TEST_F(CrowdActivationTest, EveryPassTheNearestThreeToThePlayerRunAndTheOthersHoldFire)
{
    SpawnRow(7);
    for (GameObject* enemy : enemies)
        GunOf(*enemy).startShooting = true;
    // The enemies at 20, 24 and 28 are now 10, 6 and 2 m away, so the last three take over.
    MovePlayer({30, 0, 0});
    Run(crowd->updateInterval + 0.1f);
    EXPECT_EQ(Running(), (std::vector<bool>{false, false, false, false, true, true, true}));
    // The nearest enemy at the start had its turn taken away, and its gun must not go on firing.
    EXPECT_FALSE(GunOf(*enemies[0]).startShooting);
}

// The crowd controller alone switches the trees: a dead enemy's tree stays stopped, and the
// next in line runs in its place.
TEST_F(CrowdActivationTest, ADeadEnemyIsSkippedAndTheNextOneRuns)
{
    SpawnRow(5);
    auto* dying = enemies[0]->GetComponent<slowfire::EnemyHealth>();
    dying->deathDelay = 60.0f; // the corpse stays for the whole test
    dying->TakeDamage(1000.0f, 0.0f, {});
    Run(crowd->updateInterval + 0.1f);
    EXPECT_EQ(Running(), (std::vector<bool>{false, true, true, true, false}));
    // A second pass, in which the corpse is still the nearest, must not start its tree again.
    Run(crowd->updateInterval);
    EXPECT_FALSE(Runs(enemies[0]));
}

TEST_F(CrowdActivationTest, AnEnemyThatGoesLetsTheNextOneRunAtOnce)
{
    SpawnRow(4);
    world.Destroy(enemies[1]);
    // A single step, much less than a pass: the enemy in fourth place has to start because of the
    // departure itself.
    world.Step(kFrame);
    enemies.erase(enemies.begin() + 1);
    EXPECT_EQ(crowd->currentEnemies.size(), 3u);
    EXPECT_EQ(Running(), (std::vector<bool>{true, true, true}));
}

TEST_F(CrowdActivationTest, TheLastEnemiesAreAnnouncedAtTheThresholdAndWithdrawnWhenMoreCome)
{
    // Four alive and one goes: three are left, as many as the threshold, and they are the last.
    struct Case {
        int alive;
        int removed;
        int spawnedAfter;
        std::vector<bool> raised;
    };
    // Five less one leaves four, above the threshold, so nothing is raised; five less two raises
    // true once. Three less one raises true at two, and two newcomers make four, which raises
    // false.
    for (const Case& c : {Case{4, 1, 1, {true, false}}, Case{5, 1, 0, {}}, Case{5, 2, 0, {true}},
                          Case{3, 1, 2, {true, false}}}) {
        for (GameObject* enemy : enemies)
            world.Destroy(enemy);
        world.Step(kFrame);
        enemies.clear();
        // Clearing the previous row can leave this set, and the next announcement would then be
        // missed.
        crowd->lowEnemyCountStatus = false;
        SpawnRow(c.alive);
        // Made after the row is complete, so that signals from its spawning are not recorded.
        testing_support::EventRecorder<bool> lastEnemies(EnemyCrowndController::OnLastEnemiesLeft);
        for (int i = 0; i < c.removed; ++i)
            world.Destroy(enemies[static_cast<size_t>(i)]);
        world.Step(kFrame);
        enemies.erase(enemies.begin(), enemies.begin() + c.removed);
        // With a count of 0 this only steps one more frame.
        SpawnRow(c.spawnedAfter);
        EXPECT_EQ(lastEnemies.Values(), c.raised) << c.alive << " alive, " << c.removed << " gone, " << c.spawnedAfter << " come";
    }
}

TEST_F(CrowdActivationTest, ASecondDespawnOfOneEnemyIsIgnored)
{
    SpawnRow(4);
    auto* tree = enemies[0]->GetComponent<engine::BehaviorTree>();
    testing_support::EventRecorder<bool> lastEnemies(EnemyCrowndController::OnLastEnemiesLeft);
    slowfire::EnemyHealth::OnDespawn.Raise(tree);
    // The same tree again: counting it twice would leave two enemies instead of three.
    slowfire::EnemyHealth::OnDespawn.Raise(tree);
    EXPECT_EQ(crowd->currentEnemies.size(), 3u);
    // Four less one reaches the threshold, so the first despawn makes the one announcement.
    EXPECT_EQ(lastEnemies.count(), 1);
}

} // namespace
} // namespace enemytest

/*
 * Plays the game's real combat scenes frame by frame and checks that their fights run to the end.
 * The fixture loads the content and one scene, adds a player body, and the tests then move that
 * body onto triggers, kill what wakes and step the world. A closed exit is one whose collider is
 * solid, so its isTrigger flag is what tells the tests that the waves are over. Derived fixtures
 * reuse this for the levels that have an ordered secret, an ambush or reinforcements. Loading can
 * fail in the constructor, so a test checks level before it touches the scene.
 */
#include "enemies/EnemyHealth.h"
#include "core/IntVariable.h"
#include "levels/ActivateSpawners.h"
#include "levels/Door.h"
#include "levels/EnemyWaveSystem.h"
#include "levels/EndZone.h"
#include "levels/EnemySpawner.h"
#include "levels/EnemyWave.h"
#include "levels/LevelWaveSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/ContentFixture.h"
#include "world/Destructible.h"
#include "world/TargetSequenceOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frame counts below are sixtieths of a second: 150 frames are 2.5 s, 240 are 4 s and 420 are 7 s.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayerLayer = 14;

// A combat level of the game's content loaded on its own, with a player body (tagged
// "Player", on a kinematic body) standing at its spawn.
class CombatLevelTest : public testing::TestWithParam<const char*> {
protected:
    // A constructor cannot use ASSERT, so a failed load just returns early and leaves level null.
    // The tests then fail on their first line with the content's last error.
    CombatLevelTest()
    {
        engine::PhysicsWorld::Ensure(world);
        loaded = content.Load(testsupport::GameContentFolder());
        if (!loaded)
            return;
        // The content's own physics settings are applied before the scene is built, so the level's
        // colliders and the player's layer meet under the game's rules. Content without such an
        // asset keeps the defaults.
        if (const auto* physics = content.Find<engine::PhysicsSettings>("Physics"))
            physics->Apply();
        level = content.LoadScene(world, GetParam());
        player = world.CreateGameObject("Player");
        player->SetTag("Player");
        player->SetLayer(kPlayerLayer);
        player->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        // Gives the level a few frames to get going, so a level that needs no trigger has started
        // its waves by the time a test looks.
        Frames(3);
    }

    void Frames(int count) { world.StepFrames(count, kFrame); }
    void Stand(const engine::Vector3& at)
    {
        // Lifts the body by half its 1.8 m height, so its feet rest on the point: for a point at y
        // = 0 the box is centred at 0.9 and spans 0 to 1.8. The two frames after it let physics
        // report the triggers it now touches.
        player->transform().SetPosition(at + engine::Vector3{0.0f, 0.9f, 0.0f});
        Frames(2);
    }
    template <class T>
    T* Find() const
    {
        return world.FindObjectOfType<T>();
    }
    // Kills each enemy as it wakes until the exit opens; how many died.
    int FightUntilTheExitOpens(const slowfire::EndZone& exit)
    {
        int killed = 0;
        // Gives up after 3600 frames, a minute of play, so a level whose exit stays shut ends the
        // loop instead of hanging the run. The count comes back either way, so a caller that
        // depends on the exit has to check isTrigger itself.
        for (int frame = 0; frame < 60 * 60 && !exit.col->isTrigger; ++frame) {
            for (slowfire::EnemyHealth* enemy : world.FindObjectsOfType<slowfire::EnemyHealth>()) {
                // A dead enemy can still be in the world for some frames, and without this test it
                // would be killed and counted again.
                if (!enemy->isDead) {
                    enemy->killByCommand();
                    ++killed;
                }
            }
            // The step comes after the kills, so the wave system can react to them and release
            // more enemies before the exit is looked at again.
            Frames(1);
        }
        return killed;
    }

    // The enemies awake and alive.
    int Living() const
    {
        // Skips the dead that are still in the world, for the same reason as the fight loop does.
        int living = 0;
        for (const slowfire::EnemyHealth* enemy : world.FindObjectsOfType<slowfire::EnemyHealth>())
            living += enemy->isDead ? 0 : 1;
        return living;
    }

    // The order of these members matters. The log capture is built first, so it also hears errors
    // from loading, and the world is destroyed before the content its scene was built from.
    engine::LogCapture log;
    testsupport::ContentFixture content;
    engine::World world;
    bool loaded = false;
    engine::Scene* level = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_P(CombatLevelTest, ItsExitAndDoorOpenOnceItsWavesAreCleared)
{
    ASSERT_NE(level, nullptr) << content.lastError();
    slowfire::LevelWaveSystem* waves = Find<slowfire::LevelWaveSystem>();
    slowfire::EndZone* exit = Find<slowfire::EndZone>();
    ASSERT_NE(waves, nullptr);
    ASSERT_NE(exit, nullptr);
    ASSERT_FALSE(exit->col->isTrigger) << "the exit is closed while the waves last";
    // A level either starts its waves by itself or waits for the player to enter the wave system's
    // own place, so the player is put there only in the second case. Both must have started by the
    // assertion after this block.
    if (waves->startOnTrigger) {
        EXPECT_FALSE(waves->hasStarted) << "the fight waits for the player";
        Stand(waves->transform().position());
    }
    ASSERT_TRUE(waves->hasStarted);
    ASSERT_EQ(waves->levelWaves.size(), 2u);

    const int killed = FightUntilTheExitOpens(*exit);
    ASSERT_TRUE(exit->col->isTrigger) << "the waves were cleared";
    // Only a lower bound, because the loop kills whatever enemy is awake, whether or not it
    // belongs to a wave.
    EXPECT_GE(killed, 4) << "two waves of two enemies at least";

    slowfire::Door* door = nullptr;
    // The door is picked by its object's name, since a level can hold other doors, such as the one
    // of its secret.
    for (slowfire::Door* candidate : world.FindObjectsOfType<slowfire::Door>())
        if (candidate->gameObject().name() == "Exit Door")
            door = candidate;
    ASSERT_NE(door, nullptr);
    // The height is compared with where the panel stood when the fight ended, because each level
    // has its floor where it likes. Three seconds later it must be more than 3 m higher.
    const float closedHeight = door->doorGraphic->transform().position().y;
    Frames(180);
    EXPECT_GT(door->doorGraphic->transform().position().y, closedHeight + 3.0f) << "the door slid up out of the way";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The scene name is both the parameter and the test's suffix, so it has to be made of letters,
// digits or underscores as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Levels, CombatLevelTest,
                         testing::Values("Courtyard", "Warehouse", "Rooftops", "Foundry", "Tunnels", "Vault", "Reactor"),
                         [](const auto& info) { return std::string(info.param); });

class LevelSecretTest : public CombatLevelTest {
protected:
    // The bottles of the level's ordered secret, by the number each reports.
    std::vector<slowfire::Destructible*> Bottles()
    {
        // A bottle that the level lacks stays null in its slot, which Shoot turns into a failure.
        std::vector<slowfire::Destructible*> bottles(3, nullptr);
        for (slowfire::Destructible* bottle : world.FindObjectsOfType<slowfire::Destructible>()) {
            const std::string& name = bottle->gameObject().name();
            // The last character picks the slot: "Secret Bottle 2" gives '2' - '1' = 1. Names must
            // therefore end in 1, 2 or 3 to fit the three slots.
            if (name.starts_with("Secret Bottle "))
                bottles[static_cast<size_t>(name.back() - '1')] = bottle;
        }
        return bottles;
    }
    float SecretPanelHeight()
    {
        for (slowfire::Door* door : world.FindObjectsOfType<slowfire::Door>())
            if (door->gameObject().name() == "Secret Door")
                return door->doorGraphic->transform().position().y;
        // The method returns a value, so it cannot use ASSERT. It records the failure and returns
        // a height that lets the test run on to its end.
        ADD_FAILURE() << "no secret door";
        return 0.0f;
    }
    void Shoot(const std::vector<int>& order)
    {
        // The bottles are gathered once, before the first shot, since a destroyed one may no
        // longer be found by a later search. Numbers in the order count from 1.
        std::vector<slowfire::Destructible*> bottles = Bottles();
        for (int number : order) {
            slowfire::Destructible* bottle = bottles[static_cast<size_t>(number - 1)];
            ASSERT_NE(bottle, nullptr);
            bottle->DestroyObject(bottle->transform().position(), 1.0f);
            Frames(2);
        }
        // Four seconds for the door to finish its move, or to show that it makes none.
        Frames(240);
    }
};

TEST_P(LevelSecretTest, TheBottlesShotInOrderOpenTheSecretDoor)
{
    ASSERT_NE(level, nullptr) << content.lastError();
    ASSERT_NE(Find<slowfire::TargetSequenceOrder>(), nullptr);
    const float closed = SecretPanelHeight();
    Shoot({1, 2, 3});
    // Unlike the exit door this panel goes down, so the new height must be more than 2 m below the
    // old one.
    EXPECT_LT(SecretPanelHeight(), closed - 2.0f) << "the panel sank into the floor";
}

TEST_P(LevelSecretTest, TheBottlesShotOutOfOrderKeepItShut)
{
    ASSERT_NE(level, nullptr) << content.lastError();
    const float closed = SecretPanelHeight();
    Shoot({2, 1, 3});
    // The same three bottles break here, so only their order can explain a panel that has not
    // moved.
    EXPECT_FLOAT_EQ(SecretPanelHeight(), closed);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSecretTest, testing::Values("Courtyard", "Foundry", "Vault"),
                         [](const auto& info) { return std::string(info.param); });

// Enemies outside the wave count: they raise no wave event, so the count stays the waves' own.
class LevelAmbushTest : public CombatLevelTest {};

TEST_P(LevelAmbushTest, WakesWhenThePlayerWalksInAndCountsForNoWave)
{
    ASSERT_NE(level, nullptr) << content.lastError();
    const slowfire::ActivateSpawners* ambush = Find<slowfire::ActivateSpawners>();
    ASSERT_NE(ambush, nullptr);
    slowfire::LevelWaveSystem* waves = Find<slowfire::LevelWaveSystem>();
    if (waves->startOnTrigger)
        Stand(waves->transform().position());
    // Lets the opening wave finish waking first, so that neither the wave count nor the number of
    // living enemies changes on its own account afterwards.
    Frames(150);
    const int counted = waves->enemyCount->RuntimeValue;
    const int before = Living();

    Stand(ambush->transform().position());
    Frames(420); // the longest spawn delay, and the 5 s a spawner stays after it
    // Nothing is killed in between, so the rise is exactly one enemy for each spawner: two living
    // before and three spawners would make five. The list keeps its size after its spawners are
    // gone, which is why it can still be counted here.
    ASSERT_EQ(Living(), before + static_cast<int>(ambush->enemySpawners.size()));
    for (const auto& spawner : ambush->enemySpawners)
        EXPECT_FALSE(spawner) << "each spawner went after its release";
    // Kills only the enemies that raise no wave event and leaves the wave's own alive. If an
    // ambusher did report its death, the count would drop below the value saved earlier.
    for (slowfire::EnemyHealth* enemy : world.FindObjectsOfType<slowfire::EnemyHealth>())
        if (!enemy->triggerWave)
            enemy->killByCommand();
    EXPECT_EQ(waves->enemyCount->RuntimeValue, counted);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAmbushTest, testing::Values("Foundry", "Tunnels"),
                         [](const auto& info) { return std::string(info.param); });

class LevelReinforcementsTest : public CombatLevelTest {};

TEST_P(LevelReinforcementsTest, ComeAsTheWavesAreCleared)
{
    ASSERT_NE(level, nullptr) << content.lastError();
    const slowfire::EnemyWaveSystem* reinforcements = Find<slowfire::EnemyWaveSystem>();
    ASSERT_NE(reinforcements, nullptr);
    slowfire::LevelWaveSystem* waves = Find<slowfire::LevelWaveSystem>();
    if (waves->startOnTrigger)
        Stand(waves->transform().position());
    const slowfire::EndZone* exit = Find<slowfire::EndZone>();
    FightUntilTheExitOpens(*exit);
    // An index of 1 shows that the first group of reinforcements, waves[0], has been released and
    // no later one has.
    ASSERT_EQ(reinforcements->waveIndex, 1);
    const int coming = static_cast<int>(reinforcements->waves[0]->enemySpawners.size());
    Frames(150);
    // The fight loop stops killing as soon as the exit opens, so whoever wakes after that is left
    // alive. With the waves dead, the living must be exactly the first group.
    EXPECT_EQ(Living(), coming);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelReinforcementsTest, testing::Values("Vault", "Reactor"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

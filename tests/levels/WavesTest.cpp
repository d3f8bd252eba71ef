/*
 * Steps small simulated levels at a fixed frame rate and checks how enemy waves are drawn,
 * started, counted and ended. The fixture wires one loop: a killed enemy raises enemyDied, a
 * listener answers with CheckForNextWave, and the last cleared wave raises wavesEnded, which bumps
 * endCount. Tests configure the system and add waves while the world is still being built, then
 * call Begin, and from there move time with Frames or Seconds. A separate test drives the
 * hand-started EnemyWaveSystem, and a parameterised one loads faulty scene files and expects the
 * load to fail with a given message.
 */
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "enemies/EnemyHealth.h"
#include "levels/EnemySpawner.h"
#include "levels/EnemyWave.h"
#include "levels/EnemyWaveSystem.h"
#include "levels/LevelWaveSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"
#include "support/ContentFixture.h"
#include "ui/Message.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// One fixed step for the whole file, so a wait in seconds turns into a repeatable number of
// frames.
constexpr float kFrame = 1.0f / 60.0f;

// A wave-based level built in code: the wave system with its pool, each wave's spawners with
// their inactive enemies, the shared counter, the enemies' death event answered by
// CheckForNextWave through a listener, and the banner.
class LevelWavesTest : public testing::Test {
protected:
    // Leaves the world in its build phase on purpose: each test still has to set its wave range
    // and add waves before Begin closes it.
    LevelWavesTest()
    {
        world.BeginBuild();
        engine::GameObject* bannerObject = world.CreateGameObject("Message");
        banner = world.CreateGameObject("Banner");
        banner->AddComponent<engine::Text>();
        message = bannerObject->AddComponent<slowfire::Message>();
        message->messageContainer = banner;
        message->textUI = banner->GetComponent<engine::Text>();

        levelObject = world.CreateGameObject("Waves");
        system = levelObject->AddComponent<slowfire::LevelWaveSystem>();
        system->enemyCount = &count;
        system->onWaveEnd = &wavesEnded;
        // Two seconds between waves. Tests that expect the next wave wait 2.5 seconds: 2 for the
        // pause, up to 0.3 for the default spawn delay, and a margin.
        system->pauseTime = 2.0f;
        auto* deaths = levelObject->AddComponent<slowfire::GameEventListener>();
        deaths->Event = &enemyDied;
        // This link closes the loop: without it a death would change nothing in the wave system
        // and no second wave could follow.
        deaths->Response.AddListener(system, &slowfire::LevelWaveSystem::CheckForNextWave);
        auto* ends = levelObject->AddComponent<slowfire::GameEventListener>();
        ends->Event = &wavesEnded;
        // Counting the raises, not just noting one, lets tests catch a level that ends twice.
        ends->Response.AddListener(this, [this] { ++endCount; });
    }

    // A pool wave of 'enemies' spawners whose delays are drawn in [minDelay, maxDelay].
    slowfire::EnemyWave* AddWave(int enemies, float minDelay = 0.1f, float maxDelay = 0.3f)
    {
        // The pool size is read before the wave is appended, so names run "Wave 0", "Wave 1" and
        // so on.
        engine::GameObject* waveObject = world.CreateGameObject("Wave " + std::to_string(system->waves.size()));
        waveObject->transform().SetParent(&levelObject->transform());
        auto* wave = waveObject->AddComponent<slowfire::EnemyWave>();
        // The wave and the level system must share one counter, since the system judges a wave
        // cleared by the number the wave and its enemies change.
        wave->enemyCount = &count;
        for (int i = 0; i < enemies; ++i)
            wave->enemySpawners.emplace_back(AddSpawner(*waveObject, minDelay, maxDelay));
        // Pool order is not play order: the system draws its own levelWaves from this list, so
        // tests look there to learn which wave comes first.
        system->waves.emplace_back(wave);
        return wave;
    }

    // Gives the spawner the event its enemy will raise on death; the enemy itself gets no event
    // here and takes it over when it is spawned.
    slowfire::EnemySpawner* AddSpawner(engine::GameObject& wave, float minDelay, float maxDelay)
    {
        engine::GameObject* spawnerObject = world.CreateGameObject("Spawner");
        spawnerObject->transform().SetParent(&wave.transform());
        auto* spawner = spawnerObject->AddComponent<slowfire::EnemySpawner>();
        spawner->minSpawnTime = minDelay;
        spawner->maxSpawnTime = maxDelay;
        spawner->triggerWave = &enemyDied;
        spawner->enemyToSpawn = AddEnemy(spawnerObject);
        return spawner;
    }

    // Makes a sleeping enemy and records it in creation order, so enemies[0] is the first one
    // added. A null parent gives a stray at the root that no spawner wakes; a test must activate
    // it by hand.
    engine::GameObject* AddEnemy(engine::GameObject* parent)
    {
        engine::GameObject* enemy = world.CreateGameObject("Enemy");
        enemy->SetTag("Enemy");
        enemy->AddComponent<slowfire::EnemyHealth>()->maxHealth = 10.0f;
        if (parent)
            enemy->transform().SetParent(&parent->transform());
        enemy->SetActive(false);
        // Kept as a handle because an enemy may be destroyed while the world runs, and a raw
        // pointer would then dangle.
        enemies.push_back(enemy);
        return enemy;
    }

    // Closes the build and steps one frame, after which levelWaves is drawn. Changes to minWaves,
    // maxWaves or the pool must come before this call.
    void Begin()
    {
        world.EndBuild();
        Frames(1);
    }

    void Frames(int count_) { world.StepFrames(count_, kFrame); }
    // The cast drops any fraction, so one frame is added to make sure the full time has passed:
    // 0.5 seconds is about 30 frames and becomes roughly 31.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }

    static void Kill(engine::GameObject& enemy)
    {
        // Damage of 100 against the 10 health from AddEnemy kills in one hit.
        enemy.GetComponent<slowfire::EnemyHealth>()->TakeDamage(100.0f, 0.0f, engine::Vector3::zero());
    }
    // Kills every enemy that has woken and still lives; how many died.
    int KillTheAwake()
    {
        int killed = 0;
        for (const engine::Handle<engine::GameObject>& enemy : enemies) {
            engine::GameObject* object = enemy.Get();
            // Sleeping enemies must be skipped, as they are not yet part of play, and dead ones
            // too, or a second call would count them again.
            if (object && object->activeSelf() && !object->GetComponent<slowfire::EnemyHealth>()->isDead) {
                Kill(*object);
                ++killed;
            }
        }
        return killed;
    }
    // Plays the level on, killing each enemy as it wakes, until the waves are cleared.
    bool ClearTheWaves(float seconds = 30.0f)
    {
        // Stops at the first end event or when the simulated time runs out, so a level that hangs
        // makes the test fail instead of looping forever. If the level has already ended, no frame
        // is stepped and the result is true.
        for (float t = 0.0f; t < seconds && endCount == 0; t += kFrame) {
            KillTheAwake();
            Frames(1);
        }
        return endCount > 0;
    }
    // Both parts matter: the text stays set after the banner is hidden, and an active banner could
    // carry another text.
    bool BannerShown() const { return banner->activeSelf() && banner->GetComponent<engine::Text>()->text == "Waves cleared !"; }

    engine::LogCapture log;
    // The shared assets outlive the world, whose listeners they hold, as the content's do.
    slowfire::IntVariable count;
    slowfire::GameEvent enemyDied;
    slowfire::GameEvent wavesEnded;
    engine::World world;
    engine::GameObject* levelObject = nullptr;
    engine::GameObject* banner = nullptr;
    slowfire::Message* message = nullptr;
    slowfire::LevelWaveSystem* system = nullptr;
    // Holds pool enemies and strays alike, so KillTheAwake reaches both.
    std::vector<engine::Handle<engine::GameObject>> enemies;
    int endCount = 0;
};

// The range 3 to 4 excludes its upper end and asks for 3 waves, but the pool has 2 and no wave can
// be played twice, so 2 are drawn.
TEST_F(LevelWavesTest, ThreeWavesAskedOfAPoolOfTwoPlayEachOnceAndClearTheLevel)
{
    system->minWaves = 3;
    system->maxWaves = 4;
    AddWave(1);
    AddWave(2);
    Begin();

    ASSERT_EQ(system->levelWaves.size(), 2u) << "a wave fired once is spent";
    EXPECT_NE(system->levelWaves[0].Get(), system->levelWaves[1].Get());
    ASSERT_TRUE(ClearTheWaves());
    EXPECT_EQ(endCount, 1);
    EXPECT_TRUE(BannerShown());
    // A leftover count would mean that some enemy was counted in but not out.
    EXPECT_EQ(count.RuntimeValue, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (const auto& enemy : enemies)
        EXPECT_TRUE(enemy->GetComponent<slowfire::EnemyHealth>()->isDead) << "every enemy of the pool was met";
}

struct WaveCountCase {
    const char* name;
    int minWaves;
    int maxWaves;
    // Expected size of levelWaves for a pool of four, after the range and the pool limit have both
    // been applied.
    size_t drawn;
};

class WaveCountTest : public LevelWavesTest, public testing::WithParamInterface<WaveCountCase> {};

// Checks the number drawn, that the draws differ, and that a level of that length can be played to
// its end.
TEST_P(WaveCountTest, DrawsFromMinToBelowMaxAndMinWhenTheyMeet)
{
    system->minWaves = GetParam().minWaves;
    system->maxWaves = GetParam().maxWaves;
    for (int i = 0; i < 4; ++i)
        AddWave(1);
    Begin();

    EXPECT_EQ(system->levelWaves.size(), GetParam().drawn);
    // A set drops duplicates, so its size matches the draw count only when no wave was picked
    // twice.
    std::set<slowfire::EnemyWave*> distinct;
    for (const auto& wave : system->levelWaves)
        distinct.insert(wave.Get());
    EXPECT_EQ(distinct.size(), GetParam().drawn) << "no wave repeats within the pool";
    ASSERT_TRUE(ClearTheWaves());
    EXPECT_EQ(endCount, 1);
}

// With 2 and 3 the upper end is excluded and 2 are drawn; equal ends give exactly that number; 6
// and 6 is cut down to the 4 waves in the pool.
INSTANTIATE_TEST_SUITE_P(Counts, WaveCountTest,
                         testing::Values(WaveCountCase{"Defaults", 2, 3, 2}, WaveCountCase{"EqualOne", 1, 1, 1},
                                         WaveCountCase{"EqualThree", 3, 3, 3},
                                         WaveCountCase{"MoreThanThePool", 6, 6, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// An enemy outside the count that still raises the wave's death event, as the revive's sweep
// or a trigger-spawned enemy may.
TEST_F(LevelWavesTest, ADeathInThePauseNeitherStartsAWaveNorSpoilsTheNextCount)
{
    // The two waves differ in size and either may be drawn first, so the expected counts below are
    // read from levelWaves, not written as numbers.
    AddWave(1);
    AddWave(2);
    engine::GameObject* stray = AddEnemy(nullptr);
    Begin();
    // Set by hand because no spawner hands the stray its event; without it the death would go
    // unheard and the test would prove nothing.
    stray->GetComponent<slowfire::EnemyHealth>()->triggerWave = &enemyDied;
    stray->SetActive(true);

    // Longer than the largest default delay of 0.3 seconds, so every enemy of the first wave is
    // awake.
    Seconds(0.5f);
    // The extra one is the stray, which dies in the same sweep and raises one event more than the
    // counter accounts for.
    ASSERT_EQ(KillTheAwake(), static_cast<int>(system->levelWaves[0]->enemySpawners.size()) + 1);
    Frames(1);
    ASSERT_EQ(count.RuntimeValue, 0);
    ASSERT_EQ(system->waveIndex, 1) << "the first wave is cleared, the stray counted nothing";

    // Covers the 2 second pause and the spawn delay. A second start caused by the extra death
    // would show as a higher waveIndex or a wrong count.
    Seconds(2.5f);
    EXPECT_EQ(system->waveIndex, 2) << "the second wave started once, after the pause";
    EXPECT_EQ(count.RuntimeValue, static_cast<int>(system->levelWaves[1]->enemySpawners.size()));
    EXPECT_EQ(endCount, 0);
}

// Sends two late triggers into a finished level, one through the death event and one by a direct
// call, and expects neither to end it again.
TEST_F(LevelWavesTest, DeathsAfterTheLastWaveEndTheLevelOnlyOnce)
{
    AddWave(1);
    AddWave(1);
    engine::GameObject* stray = AddEnemy(nullptr);
    Begin();
    ASSERT_TRUE(ClearTheWaves());
    // Hidden by hand so that a second showing would be visible as the banner turning active again.
    banner->SetActive(false); // the banner's animation has played out

    stray->GetComponent<slowfire::EnemyHealth>()->triggerWave = &enemyDied;
    stray->SetActive(true);
    Frames(1);
    Kill(*stray);
    system->CheckForNextWave();
    // Well past the 2 second pause, so a wrongly scheduled start or end would have had time to
    // happen.
    Seconds(5.0f);

    EXPECT_EQ(endCount, 1);
    EXPECT_FALSE(banner->activeSelf()) << "\"Waves cleared !\" is shown once";
    EXPECT_EQ(count.RuntimeValue, 0);
    EXPECT_EQ(system->waveIndex, 2);
}

// Both kills happen between two steps, so CheckForNextWave is called twice before any time passes.
// A double start would push waveIndex beyond 2.
TEST_F(LevelWavesTest, TwoDeathsInOneFrameStartTheNextWaveOnce)
{
    AddWave(2);
    AddWave(2);
    Begin();
    Seconds(0.5f);
    ASSERT_EQ(KillTheAwake(), 2);
    Seconds(2.5f);
    EXPECT_EQ(system->waveIndex, 2);
    EXPECT_EQ(count.RuntimeValue, 2);
}

TEST_F(LevelWavesTest, ASpawnLaterThanTheWaveLifetimeStillComesAndTheLevelEnds)
{
    system->minWaves = 1;
    system->maxWaves = 1;
    // Equal bounds fix the delay at 4 seconds, which makes the timeline exact: still asleep after
    // 3 seconds, awake after 4.5. The destroyDelay of 1 second is far shorter, so a wave that
    // counted it from its start would be gone before the spawn.
    slowfire::EnemyWave* wave = AddWave(1, 4.0f, 4.0f);
    wave->destroyDelay = 1.0f;
    // The handle turns false once the wave is destroyed, which lets the test watch its lifetime
    // without touching freed memory.
    engine::Handle<slowfire::EnemyWave> waveHandle = wave;
    Begin();

    Seconds(3.0f);
    ASSERT_TRUE(waveHandle) << "the wave waits for its spawn";
    EXPECT_FALSE(enemies[0]->activeSelf());
    Seconds(1.5f);
    ASSERT_TRUE(enemies[0]->activeSelf());
    ASSERT_TRUE(ClearTheWaves(1.0f));
    EXPECT_TRUE(waveHandle) << "the wave outlives its enemy by destroyDelay";
    // Longer than the destroyDelay of 1 second, counted from the enemy's death.
    Seconds(1.5f);
    EXPECT_FALSE(waveHandle);
}

// Calls CheckForNextWave while the counter is 0, the state that would otherwise look like a
// cleared wave. Before the level has started this must not advance anything.
TEST_F(LevelWavesTest, AStartOnTriggerLevelWaitsAndIgnoresDeathsUntilItStarts)
{
    system->startOnTrigger = true;
    AddWave(1);
    AddWave(1);
    Begin();
    system->CheckForNextWave();
    // Longer than the 0.3 second maximum delay, so a wave started by mistake would have woken its
    // enemy by now.
    Seconds(1.0f);

    EXPECT_FALSE(system->hasStarted);
    EXPECT_EQ(count.RuntimeValue, 0);
    EXPECT_EQ(system->waveIndex, 0);
    EXPECT_FALSE(enemies[0]->activeSelf());
    EXPECT_FALSE(enemies[1]->activeSelf());
}

TEST_F(LevelWavesTest, ASpawnedEnemyTakesTheSpawnersDeathEventAndLeavesItsSpawner)
{
    system->minWaves = 1;
    system->maxWaves = 1;
    slowfire::EnemyWave* wave = AddWave(1);
    // Taken before play starts, since the spawner is expected to be gone by the end.
    engine::Handle<slowfire::EnemySpawner> spawner = wave->enemySpawners[0];
    Begin();
    Seconds(0.5f);

    engine::GameObject& enemy = *enemies[0];
    ASSERT_TRUE(enemy.activeSelf());
    EXPECT_EQ(enemy.GetComponent<slowfire::EnemyHealth>()->triggerWave, &enemyDied);
    EXPECT_EQ(enemy.transform().parent(), &levelObject->transform()) << "under the wave's parent";
    EXPECT_EQ(count.RuntimeValue, 1);
    // Six seconds in total: at most 0.3 for the spawn and 5 for the spawner's own removal, with a
    // margin.
    Seconds(5.5f);
    EXPECT_FALSE(spawner) << "the spawner goes 5 seconds after its release";
    // The enemy began as a child of the spawner and survives only because it was moved to another
    // parent before the spawner was destroyed.
    EXPECT_TRUE(enemies[0]);
}

// Builds its own small level, because this system has no counter and no death events: each
// StarWave call asks for the next wave.
TEST(EnemyWaveSystemTest, StartsItsWavesInOrderThenEndsWithAWarning)
{
    engine::LogCapture log;
    slowfire::GameEvent ended; // outlives the world, whose listener it holds
    engine::World world;
    int endCount = 0;
    world.BeginBuild();
    engine::GameObject* holder = world.CreateGameObject("Ordered Waves");
    auto* ordered = holder->AddComponent<slowfire::EnemyWaveSystem>();
    ordered->onWaveEnd = &ended;
    auto* listener = holder->AddComponent<slowfire::GameEventListener>();
    listener->Event = &ended;
    listener->Response.AddListener(holder, [&endCount] { ++endCount; });
    std::vector<engine::GameObject*> enemies;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* waveObject = world.CreateGameObject("Wave");
        auto* wave = waveObject->AddComponent<slowfire::EnemyWave>();
        engine::GameObject* spawnerObject = world.CreateGameObject("Spawner");
        spawnerObject->transform().SetParent(&waveObject->transform());
        auto* spawner = spawnerObject->AddComponent<slowfire::EnemySpawner>();
        engine::GameObject* enemy = world.CreateGameObject("Enemy");
        enemy->SetActive(false);
        spawner->enemyToSpawn = enemy;
        wave->enemySpawners.emplace_back(spawner);
        ordered->waves.emplace_back(wave);
        enemies.push_back(enemy);
    }
    world.EndBuild();
    // Lets the components start before the first StarWave call.
    world.Step(kFrame);

    ordered->StarWave();
    world.Step(kFrame);
    EXPECT_TRUE(enemies[0]->activeSelf());
    EXPECT_FALSE(enemies[1]->activeSelf());
    // One wave is left for these two calls. The first starts it and the other finds none, so the
    // end event and the warning are each expected once.
    ordered->StarWave();
    ordered->StarWave();
    world.Step(kFrame);

    EXPECT_TRUE(enemies[1]->activeSelf());
    EXPECT_EQ(endCount, 1);
    EXPECT_EQ(log.Count("Wave index out of range"), 1);
}

// Two fragments of JSON pasted into a scene: the fields of the level system and the spawner list
// of its wave. The fault is a part of the expected message.
struct BadPoolCase {
    const char* name;
    const char* systemFields;
    const char* waveSpawners;
    const char* fault;
};

class WavePoolContentTest : public testing::TestWithParam<BadPoolCase> {};

// The asset file is valid and must load; the refusal has to come from the scene, whose load
// returns null and leaves the reason in lastError.
TEST_P(WavePoolContentTest, APoolThatCouldNeverEndFailsTheLoad)
{
    testsupport::ContentFixture content;
    content.Write("assets/waves.json", R"({"Count": {"type": "IntVariable"}})");
    const std::string wave = std::string(R"({"name": "Wave", "components": {"EnemyWave": {"enemySpawners": )") +
                             GetParam().waveSpawners +
                             R"(}}, "children": [{"name": "Spawner", "components": {"EnemySpawner": {"enemyToSpawn": "Wave/Spawner/Enemy"}},
                                 "children": [{"name": "Enemy", "active": false}]}]})";
    const std::string system =
        std::string(R"({"name": "Waves", "components": {"LevelWaveSystem": )") + GetParam().systemFields + "}}";
    // Wave and system are separate root objects, so the system refers to the wave by its path
    // "Wave".
    content.WriteScene("level", "[" + wave + ", " + system + "]");
    engine::World world;
    ASSERT_TRUE(content.Load()) << content.lastError();
    EXPECT_EQ(content.LoadScene(world, "level"), nullptr);
    EXPECT_NE(content.lastError().find(GetParam().fault), std::string::npos) << content.lastError();
}

// Each case breaks one rule and keeps the others, so the message can be tied to that rule. In the
// crossed range, for example, counter, pool and spawners are all present and just 3 against 2 is
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Pools, WavePoolContentTest,
    testing::Values(BadPoolCase{"EmptyPool", R"({"enemyCount": "Count"})", R"(["Wave/Spawner"])",
                                "waves: the wave pool is empty"},
                    BadPoolCase{"CrossedRange", R"({"enemyCount": "Count", "minWaves": 3, "maxWaves": 2, "waves": ["Wave"]})",
                                R"(["Wave/Spawner"])", "maxWaves: is below minWaves"},
                    BadPoolCase{"NoCounter", R"({"waves": ["Wave"]})", R"(["Wave/Spawner"])",
                                "enemyCount: the living enemies need a counter"},
                    BadPoolCase{"WaveWithoutSpawners", R"({"enemyCount": "Count", "waves": ["Wave"]})", "[]",
                                "enemySpawners: a wave needs at least one spawner"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

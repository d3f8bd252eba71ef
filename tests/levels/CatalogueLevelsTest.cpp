#include "enemies/EnemyHealth.h"
#include "levels/Door.h"
#include "levels/EndZone.h"
#include "levels/EnemySpawner.h"
#include "levels/EnemyWave.h"
#include "levels/LevelGenerator.h"
#include "levels/LevelPartReplacer.h"
#include "levels/LevelWaveSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"
#include "progression/AmmoPickup.h"
#include "progression/DataPoint.h"
#include "progression/HealthPickup.h"
#include "support/ContentFixture.h"
#include "world/Destructible.h"
#include "world/GlassPane.h"
#include "world/PlayerSpawn.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayerLayer = 14;
// The layer of walls: the auto-aim and the enemies' eyes do not see through it.
constexpr int kWallLayer = 8;

// A combat level as the game scene's level selector lists it.
struct CatalogueLevel {
    std::string scene; // its name in the build table
    // From 0 to 3, the place of its list in the order easy, medium, hard, boss.
    int difficulty = 0;
};

// A missing file reads as empty text, and neither that nor a parse error is reported here. It
// shows later as a catalogue with too few levels, which the difficulty tests refuse.
engine::JsonValue ReadJson(const std::string& relative)
{
    std::ifstream file(std::filesystem::path(testsupport::GameContentFolder()) / relative);
    std::stringstream text;
    text << file.rdbuf();
    engine::JsonValue document;
    std::string error;
    engine::ParseJson(text.str(), document, error);
    return document;
}

// Gives -1 for a missing key, so a level without a build index does not pass for index 0.
int IntField(const engine::JsonValue& object, const char* key)
{
    const engine::JsonValue* field = object.Find(key);
    return field ? static_cast<int>(field->AsInteger(-1)) : -1;
}

// Searches depth first and returns the first match, or null. The pointer leads into the document
// passed in, so the caller has to keep that document alive while it uses the result.
const engine::JsonValue* FindSelector(const engine::JsonValue& node)
{
    if (node.IsObject()) {
        const engine::JsonValue* selector = node.Find("LevelSelector");
        // An object of this name without the easy list is not accepted; the search then goes on
        // into its members.
        if (selector && selector->IsObject() && selector->Find("easyLevels"))
            return selector;
        for (const auto& [key, value] : node.members())
            if (const engine::JsonValue* found = FindSelector(value))
                return found;
    } else if (node.IsArray()) {
        for (const engine::JsonValue& item : node.items())
            if (const engine::JsonValue* found = FindSelector(item))
                return found;
    }
    return nullptr;
}

// Every combat level of the game's catalogue (the tutorial, which also stands in the easy
// list, has no waves and is checked by its own tests), read from the content itself so a
// level added to the catalogue is checked with no change here.
std::vector<CatalogueLevel> CombatLevels()
{
    std::map<int, std::string> scenes;
    const engine::JsonValue build = ReadJson("build.json");
    if (const engine::JsonValue* table = build.Find("scenes"))
        for (const engine::JsonValue& row : table->items())
            if (const engine::JsonValue* name = row.Find("name"))
                scenes[IntField(row, "index")] = name->AsString();
    std::vector<CatalogueLevel> levels;
    // Held in a local because the selector found below points into it.
    const engine::JsonValue game = ReadJson("scenes/game.json");
    const engine::JsonValue* selector = FindSelector(game);
    if (!selector)
        return levels;
    const int tutorial = IntField(*selector, "tutoLevelIndex");
    int difficulty = 0;
    // The order of the names sets the difficulty. The counter rises even when a list is absent, so
    // a missing medium list would still leave the hard levels at 2.
    for (const char* list : {"easyLevels", "mediumLevels", "hardLevels", "bossLevels"}) {
        if (const engine::JsonValue* entries = selector->Find(list))
            for (const engine::JsonValue& level : entries->items()) {
                const int index = IntField(level, "buildIndex");
                // An index the build table lacks still yields an entry: 12 would become
                // "BuildIndex12", so the level turns up as a test case instead of dropping out
                // unnoticed.
                if (index != tutorial)
                    levels.push_back({scenes.count(index) ? scenes[index] : "BuildIndex" + std::to_string(index), difficulty});
            }
        ++difficulty;
    }
    return levels;
}

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it has
// to stay in the namespace of CatalogueLevel.
void PrintTo(const CatalogueLevel& level, std::ostream* out) { *out << level.scene << " (difficulty " << level.difficulty << ")"; }

// A catalogue level loaded on its own, with a player body standing at its spawn, its parts
// placed and its navigation mesh built.
class CatalogueLevelTest : public testing::TestWithParam<CatalogueLevel> {
protected:
    // A constructor cannot make a test stop, so a failed load just leaves level null. Each test
    // therefore asserts level before it touches anything else.
    CatalogueLevelTest()
    {
        engine::PhysicsWorld::Ensure(world);
        if (!content.Load(testsupport::GameContentFolder()))
            return;
        if (const auto* physics = content.Find<engine::PhysicsSettings>("Physics"))
            physics->Apply();
        level = content.LoadScene(world, GetParam().scene);
        player = world.CreateGameObject("Player");
        player->SetTag("Player");
        player->SetLayer(kPlayerLayer);
        player->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        // Half of the box's height of 1.8 is added, so that a box centred on the body stands on
        // the spawn point instead of sinking halfway into the floor.
        if (const auto* spawn = world.FindObjectOfType<slowfire::PlayerSpawn>())
            player->transform().SetPosition(spawn->transform().position() + engine::Vector3{0.0f, 0.9f, 0.0f});
        // The player is in place before these frames run, so start-up code that looks for the tag
        // or the body can find it.
        world.StepFrames(3, kFrame);
    }

    template <class T>
    int Count() const
    {
        return static_cast<int>(world.FindObjectsOfType<T>().size());
    }
    // The pending enemies of the wave pool, reinforcements and ambushes included.
    std::vector<engine::GameObject*> PendingEnemies() const
    {
        // A spawner with no enemy assigned is passed over, so this list can be shorter than the
        // list of spawners.
        std::vector<engine::GameObject*> enemies;
        for (slowfire::EnemySpawner* spawner : world.FindObjectsOfType<slowfire::EnemySpawner>())
            if (engine::GameObject* enemy = spawner->enemyToSpawn.Get())
                enemies.push_back(enemy);
        return enemies;
    }
    // Whether the mesh leads from the player's spawn to near 'to'.
    static bool Walkable(const engine::Vector3& from, const engine::Vector3& to)
    {
        // The target is moved to the nearest mesh point within 2 units, and having none counts as
        // unreachable. The start is not moved, so callers pass a point already on the mesh.
        engine::NavMeshHit near;
        if (!engine::NavMesh::SamplePosition(to, near, 2.0f))
            return false;
        engine::NavMeshPath path;
        // A path must also be complete; one that ends partway, as at a shut door, does not count.
        return engine::NavMesh::CalculatePath(from, near.position, path) &&
               path.status == engine::NavMeshPathStatus::PathComplete;
    }

    // The door nearest the exit.
    slowfire::Door* ExitDoor(const engine::Vector3& exit) const
    {
        // Measured in a straight line, not along the mesh. The first door found wins a tie, and a
        // level without doors gives null.
        slowfire::Door* nearest = nullptr;
        for (slowfire::Door* door : world.FindObjectsOfType<slowfire::Door>())
            if (!nearest || DistanceTo(*door, exit) < DistanceTo(*nearest, exit))
                nearest = door;
        return nearest;
    }
    static float DistanceTo(const slowfire::Door& door, const engine::Vector3& point)
    {
        return engine::Vector3::Distance(door.transform().position(), point);
    }

    // The log comes first so that it also catches errors from loading the content and the scene.
    // The world is declared after the content and so is destroyed before it. The two pointers at
    // the end refer to objects that live in the world.
    engine::LogCapture log;
    testsupport::ContentFixture content;
    engine::World world;
    engine::Scene* level = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_P(CatalogueLevelTest, HasWavesOfSpawnersADoorAnExitAndLoot)
{
    ASSERT_NE(level, nullptr) << content.lastError();
    // Counts from the fixture's construction, so errors raised while loading and in the first
    // three frames fail here too.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    const slowfire::LevelWaveSystem* waves = world.FindObjectOfType<slowfire::LevelWaveSystem>();
    ASSERT_NE(waves, nullptr);
    ASSERT_FALSE(waves->waves.empty());
    for (const auto& wave : waves->waves) {
        ASSERT_TRUE(wave);
        EXPECT_FALSE(wave->enemySpawners.empty()) << wave->gameObject().name();
    }
    const std::vector<engine::GameObject*> enemies = PendingEnemies();
    ASSERT_FALSE(enemies.empty());
    for (engine::GameObject* enemy : enemies) {
        EXPECT_FALSE(enemy->activeSelf()) << enemy->name() << " waits for its spawner";
        EXPECT_NE(enemy->GetComponent<slowfire::EnemyHealth>(), nullptr) << enemy->name();
    }

    const slowfire::EndZone* exit = world.FindObjectOfType<slowfire::EndZone>();
    ASSERT_NE(exit, nullptr);
    // The collider's trigger flag is the exit's state: solid while shut, a trigger once open. The
    // test of cleared waves waits for this same flag.
    EXPECT_FALSE(exit->col->isTrigger) << "the exit is shut while the waves last";
    bool exitDoor = false;
    for (const slowfire::Door* door : world.FindObjectsOfType<slowfire::Door>())
        exitDoor = exitDoor || door->gameObject().name() == "Exit Door";
    EXPECT_TRUE(exitDoor);

    const slowfire::LevelGenerator* generator = world.FindObjectOfType<slowfire::LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    // There must be some loot and at least one spot for each piece: a count of 3 needs 3 spots or
    // more, and as many DataPoint objects in the level.
    EXPECT_GE(generator->LootCount(), 1);
    EXPECT_GE(static_cast<int>(generator->LootLocation().size()), generator->LootCount());
    for (const auto& spot : generator->LootLocation())
        EXPECT_TRUE(spot) << "every loot spot is in the level";
    EXPECT_GE(Count<slowfire::DataPoint>(), generator->LootCount());

    EXPECT_GE(Count<slowfire::HealthPickup>(), 1);
    EXPECT_GE(Count<slowfire::AmmoPickup>(), 1);
    EXPECT_GE(Count<slowfire::GlassPane>(), 1);
    EXPECT_GE(Count<slowfire::Destructible>(), 1) << "a barrel to break";
    EXPECT_GE(Count<slowfire::LevelPartReplacer>(), 1) << "spots for breakable props";
    // Difficulty 3 is the boss list. One boss among the pending enemies is enough.
    if (GetParam().difficulty == 3) {
        bool boss = false;
        for (engine::GameObject* enemy : enemies)
            boss = boss || enemy->GetComponent<slowfire::EnemyHealth>()->isBoss;
        EXPECT_TRUE(boss) << "a boss level has its boss among the waves";
    }
}

TEST_P(CatalogueLevelTest, AClosedDoorHidesWhatIsBehindItLikeAWall)
{
    ASSERT_NE(level, nullptr) << content.lastError();
    const std::vector<slowfire::Door*> doors = world.FindObjectsOfType<slowfire::Door>();
    ASSERT_FALSE(doors.empty());
    for (const slowfire::Door* door : doors) {
        const engine::GameObject* panel = door->doorGraphic.Get();
        ASSERT_NE(panel, nullptr) << door->gameObject().name();
        // The line runs 2 units to either side of the panel along its forward axis, 4 in all, and
        // the mask admits layer 8 alone. A panel whose collider sat on another layer would not
        // stop it.
        const engine::Vector3 centre = panel->transform().position();
        const engine::Vector3 across = panel->transform().forward() * 2.0f;
        EXPECT_TRUE(engine::Physics::Linecast(centre - across, centre + across, engine::LayerMask(1u << kWallLayer)))
            << door->gameObject().name() << ": a target behind it would be locked on through it";
    }
}

TEST_P(CatalogueLevelTest, ItsNavigationMeshLeadsFromTheSpawnToEveryEnemyLootTerminalAndTheExit)
{
    ASSERT_NE(level, nullptr) << content.lastError();
    const auto* spawn = world.FindObjectOfType<slowfire::PlayerSpawn>();
    ASSERT_NE(spawn, nullptr);
    const engine::Vector3 start = spawn->transform().position();
    // The spawn itself may lie slightly off the mesh, so the snapped point serves as the start of
    // every path below.
    engine::NavMeshHit onMesh;
    ASSERT_TRUE(engine::NavMesh::SamplePosition(start, onMesh, 1.0f)) << "the mesh is built under the spawn";

    // No door has been opened yet, so the spawners and terminals must be reachable with the doors
    // as the level starts them. The spawner's own position is tested, not that of its enemy.
    for (slowfire::EnemySpawner* spawner : world.FindObjectsOfType<slowfire::EnemySpawner>())
        EXPECT_TRUE(Walkable(onMesh.position, spawner->transform().position())) << spawner->gameObject().name();
    for (const slowfire::DataPoint* terminal : world.FindObjectsOfType<slowfire::DataPoint>())
        EXPECT_TRUE(Walkable(onMesh.position, terminal->transform().position())) << terminal->gameObject().name();
    const slowfire::EndZone* exit = world.FindObjectOfType<slowfire::EndZone>();
    ASSERT_NE(exit, nullptr);
    const engine::Vector3 end = exit->transform().position();
    // Asked before the door opens, so that the same question afterwards shows the door made the
    // difference.
    EXPECT_FALSE(Walkable(onMesh.position, end)) << "the closed door bars the way to the exit";

    slowfire::Door* door = ExitDoor(end);
    ASSERT_NE(door, nullptr);
    door->OpenDoor();
    // Waits out the delay and the movement, taking speed as the share of the opening done per
    // second. A delay of 0.5 and a speed of 2 give 1 second, so about 60 frames and 10 more to
    // cover rounding and the mesh's update.
    world.StepFrames(static_cast<int>((door->openDelay + 1.0f / door->speed) / kFrame) + 10, kFrame);
    EXPECT_TRUE(Walkable(onMesh.position, end)) << "the exit is reached through its open door";
}

TEST_P(CatalogueLevelTest, ItsExitOpensOnceItsWavesAreCleared)
{
    ASSERT_NE(level, nullptr) << content.lastError();
    slowfire::LevelWaveSystem* waves = world.FindObjectOfType<slowfire::LevelWaveSystem>();
    const slowfire::EndZone* exit = world.FindObjectOfType<slowfire::EndZone>();
    ASSERT_NE(waves, nullptr);
    ASSERT_NE(exit, nullptr);
    // Such a level waits for the player, so the body is put on the wave system and two frames let
    // the contact register. Other levels must have started during the fixture's frames.
    if (waves->startOnTrigger) {
        player->transform().SetPosition(waves->transform().position());
        world.StepFrames(2, kFrame);
    }
    ASSERT_TRUE(waves->hasStarted);
    int killed = 0;
    // At most 3600 frames, or 60 seconds of game time, so a wave that never ends fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 60 * 60 && !exit->col->isTrigger; ++frame) {
        // Searched afresh in each frame because later waves bring new enemies. The isDead check
        // keeps a body from being killed and counted twice, and enemies without triggerWave are
        // left alone, so the exit must open without their deaths.
        for (slowfire::EnemyHealth* enemy : world.FindObjectsOfType<slowfire::EnemyHealth>())
            if (!enemy->isDead && enemy->triggerWave) {
                enemy->killByCommand();
                ++killed;
            }
        world.StepFrames(1, kFrame);
    }
    EXPECT_TRUE(exit->col->isTrigger) << "the exit opened";
    // At least one kill for each entry of levelWaves, so an exit that opened without the fighting
    // would not pass.
    EXPECT_GE(killed, static_cast<int>(waves->levelWaves.size()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// The scene name becomes the test name. GoogleTest wants these unique and made of letters, digits
// and underscores, so a scene listed twice or named with a space would break the registration.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueLevelTest, testing::ValuesIn(CombatLevels()),
                         [](const auto& info) { return info.param.scene; });

// Difficulty shows in the levels themselves: each harder list holds more enemies on average,
// and fewer of them are the plain grunt.
TEST(CatalogueDifficultyTest, HarderListsHoldMoreEnemiesAndFewerGrunts)
{
    testsupport::ContentFixture content;
    ASSERT_TRUE(content.Load(testsupport::GameContentFolder())) << content.lastError();
    // Indexed by difficulty 0 to 2. These are sums over the levels, divided by the number of
    // levels at the end.
    double enemies[3] = {};
    double grunts[3] = {};
    int levels[3] = {};
    for (const CatalogueLevel& entry : CombatLevels()) {
        // Boss levels are not part of the comparison, and their 3 would index past the arrays.
        if (entry.difficulty > 2)
            continue;
        // A new world for each level, so that the spawners of one are not counted again with the
        // next.
        engine::World world;
        engine::PhysicsWorld::Ensure(world);
        ASSERT_NE(content.LoadScene(world, entry.scene), nullptr) << content.lastError();
        int count = 0;
        int plain = 0;
        for (slowfire::EnemySpawner* spawner : world.FindObjectsOfType<slowfire::EnemySpawner>())
            if (const engine::GameObject* enemy = spawner->enemyToSpawn.Get()) {
                ++count;
                plain += enemy->name() == "Grunt" ? 1 : 0;
            }
        ASSERT_GT(count, 0) << entry.scene;
        enemies[entry.difficulty] += count;
        // Adds each level's share, so a small level weighs as much as a large one. Grunts at 2 of
        // 4 and 1 of 10 give 0.5 and 0.1, an average of 0.3, where pooling them would give 3 of
        // 14.
        grunts[entry.difficulty] += static_cast<double>(plain) / count;
        ++levels[entry.difficulty];
    }
    // Checked before the averages, which also keeps the divisions below from dividing by zero.
    for (int difficulty = 0; difficulty < 3; ++difficulty)
        ASSERT_GE(levels[difficulty], 3) << "three combat levels of difficulty " << difficulty;
    // Compares neighbours only, medium with easy and then hard with medium. Both comparisons are
    // strict, so equal averages fail.
    for (int harder = 1; harder < 3; ++harder) {
        EXPECT_GT(enemies[harder] / levels[harder], enemies[harder - 1] / levels[harder - 1]) << harder;
        EXPECT_LT(grunts[harder] / levels[harder], grunts[harder - 1] / levels[harder - 1]) << harder;
    }
}

TEST(CatalogueDifficultyTest, TheCatalogueListsTwoBossLevels)
{
    int bosses = 0;
    for (const CatalogueLevel& entry : CombatLevels())
        bosses += entry.difficulty == 3 ? 1 : 0;
    EXPECT_GE(bosses, 2);
}

} // namespace

/*
 * Checks how a loaded level is made ready: placeholders swap themselves for one of their variants
 * when the generate event is raised, the navigation mesh is built over the result, and then the
 * enemies are released. The order is read from the mesh itself, since a gate blocks the way there
 * if it was placed before the build. The events are static and outlast a test's world, so the
 * tests also check or make sure that listeners leave them.
 */
#include "LevelRunFixture.h"

#include "levels/LevelGenerator.h"
#include "levels/LevelPartReplacer.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "signals/GameManagerSignals.h"

#include <cmath>

using namespace levels_tests;
using engine::Vector3;
using slowfire::GameManagerSignals;
using slowfire::LevelGenerator;
using slowfire::LevelPartReplacer;

namespace {

// Walks the mesh across the spot of the fixture levels' gate, 5 m ahead of the origin.
bool GateBlocksTheWay()
{
    engine::NavMeshHit hit;
    // The walk is 10 m long, so a hit alone is not enough: one at z = 4.7 is the near side of the
    // gate, while one at z = 9 would be some other edge of the mesh.
    return engine::NavMesh::Raycast({0, 0, 0}, {0, 0, 10}, hit) && hit.position.z < 5.0f;
}

// With activeSelf set, the variant keeps the placeholder's 30 degrees. Without it 300 is expected,
// which is 30 - 90 brought into the range 0 to 360.
struct ReplaceCase {
    bool activeSelf;
    float yaw; // of the variant, the placeholder standing at 30 degrees
};

class LevelPartReplacerTest : public LevelRunTest, public testing::WithParamInterface<ReplaceCase> {
protected:
    // A placeholder at (4, 0, 2), turned 30 degrees, under a parent object.
    LevelPartReplacer& Placeholder(std::vector<const engine::Template*> parts)
    {
        parent = world.CreateGameObject("Room");
        engine::GameObject* spot = world.CreateGameObject("Spot");
        spot->transform().SetParent(&parent->transform());
        spot->transform().SetPositionAndRotation({4, 0, 2}, engine::Quaternion::Euler(0, 30, 0));
        auto* replacer = spot->AddComponent<LevelPartReplacer>();
        replacer->levelParts = std::move(parts);
        return *replacer;
    }
    engine::GameObject* parent = nullptr;
};

TEST_P(LevelPartReplacerTest, APlaceholderTakesOneVariantOnce)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    LevelPartReplacer& replacer = Placeholder({library.FindTemplate("WallPart"), library.FindTemplate("PillarPart")});
    replacer.activeSelf = GetParam().activeSelf;
    // The handle turns false once the component is destroyed, whereas the plain reference must not
    // be used after the step below.
    const engine::Handle<LevelPartReplacer> placeholder(&replacer);
    GameManagerSignals::generateElements.Raise();
    // Raised again before the world steps, so a placeholder that has already been replaced gets a
    // second chance to answer. A second variant would make the parent's child count 2.
    GameManagerSignals::generateElements.Raise();
    world.Step(kFrame);
    EXPECT_FALSE(placeholder) << "the placeholder goes";
    ASSERT_EQ(parent->transform().children().size(), 1u);
    const engine::Transform& variant = *parent->transform().children()[0];
    EXPECT_TRUE(variant.gameObject().name() == "WallPart" || variant.gameObject().name() == "PillarPart");
    EXPECT_NEAR((variant.position() - Vector3{4, 0, 2}).magnitude(), 0.0f, 1e-4f);
    // Adding a full turn before the remainder makes negative angles comparable: -60 becomes 300,
    // and 30 becomes 390 and then 30 again.
    EXPECT_NEAR(std::fmod(variant.eulerAngles().y + 360.0f, 360.0f), GetParam().yaw, 1e-2f);
    EXPECT_EQ(GameManagerSignals::generateElements.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rotations, LevelPartReplacerTest,
                         testing::Values(ReplaceCase{true, 30.0f}, ReplaceCase{false, 300.0f}));

TEST_F(LevelPartReplacerTest, AnEmptyPartListLeavesThePlaceholderAndTheEvent)
{
    LevelPartReplacer& replacer = Placeholder({});
    const engine::Handle<LevelPartReplacer> placeholder(&replacer);
    EXPECT_EQ(GameManagerSignals::generateElements.Count(), 1);
    GameManagerSignals::generateElements.Raise();
    world.Step(kFrame);
    EXPECT_TRUE(placeholder);
    EXPECT_EQ(GameManagerSignals::generateElements.Count(), 0) << "it leaves the event it joined";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Notes the state of the level when its enemies are let loose.
struct EnemyRelease {
    int count = 0;
    bool gateInMesh = false;
    int frame = -1;
    engine::World* world = nullptr;
    void Activate()
    {
        ++count;
        // Sampled inside the call, because a look at the mesh after the step could not tell
        // whether the gate or the release came first.
        gateInMesh = GateBlocksTheWay();
        frame = world->time.frameCount;
    }
};

TEST_F(LevelRunTest, ALevelsMeshIsBuiltWithItsPartsPlacedBeforeItsEnemiesMove)
{
    StartRun();
    EnemyRelease release{0, false, -1, &world};
    LevelGenerator::activateEnemy.Add(&release, &EnemyRelease::Activate);
    int loadedFrame = -1;
    game->GenerateFirstLevel();
    // The first loop ends when the headquarters leaves position 1, the second when a level appears
    // there. At least one frame with that position empty has to lie between them, or loadedFrame
    // would stay -1. The limit of 8 turns a load that never ends into a failed assertion instead
    // of a hang.
    for (int frame = 0; frame < 8 && LoadedLevel() == kHub; ++frame)
        world.Step(kFrame);
    for (int frame = 0; frame < 8 && LoadedLevel() < 0; ++frame) {
        world.Step(kFrame);
        loadedFrame = world.time.frameCount;
    }
    ASSERT_TRUE(LoadedLevel() == 1 || LoadedLevel() == 2) << LoadedLevel();
    EXPECT_EQ(release.count, 1);
    EXPECT_TRUE(release.gateInMesh) << "the gate placed before the mesh was built";
    EXPECT_EQ(release.frame, loadedFrame) << "prepared in the frame it loaded, before any of its first frames";
    Frames(3);
    EXPECT_EQ(release.count, 1) << "once";
    const auto* guard = world.FindObjectOfType<engine::NavMeshAgent>();
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->isOnNavMesh());
    // The release record is a local variable, so it has to leave the static event before the test
    // returns.
    LevelGenerator::activateEnemy.RemoveAll(&release);
}

TEST_F(LevelRunTest, ALevelLoadedOnItsOwnPreparesItselfOnItsFirstFrame)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    // Without StartRun there is no run scene and no game controller to prepare the level. The
    // generator is still idle after the load and does the work itself in the first step.
    ASSERT_NE(world.scenes().LoadScene(2), nullptr);
    const auto* generator = world.FindObjectOfType<LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    EXPECT_FALSE(generator->generated());
    world.Step(kFrame);
    EXPECT_TRUE(generator->generated());
    EXPECT_TRUE(generator->surface->hasData());
    EXPECT_EQ(generator->LootCount(), 1);
    EXPECT_EQ(generator->LootLocation().size(), 2u);
}

} // namespace

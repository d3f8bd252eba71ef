/*
 * Scenes are built here from small functions registered in a build table, then loaded, unloaded
 * and searched through the world's scene manager. The synchronous LoadScene has its result in
 * place on return, while the async calls need world steps to finish and report through an
 * operation and a callback. The tests also follow which scene an object belongs to: the active
 * one, the one it was moved to, or the persistent scene that outlasts a single load.
 */
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::LoadSceneMode;
using engine::World;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneTest : public ::testing::Test {
protected:
    // Declared first because the initializers below call into it; members are initialized in
    // declaration order.
    World world;
    // AddToBuildTable returns the index that later load calls take. The function runs when the
    // scene is loaded, not here, and its bool tells whether the build worked.
    int game = world.scenes().AddToBuildTable("game", [this](engine::Scene&) {
        world.CreateGameObject("controller")->SetTag("GameController");
        return true;
    });
    int level = world.scenes().AddToBuildTable("level", [this](engine::Scene&) {
        world.CreateGameObject("enemy")->SetTag("Enemy");
        world.CreateGameObject("enemy")->SetTag("Enemy");
        return true;
    });
    // Builds nothing and reports failure, for the tests of failed loads.
    int broken = world.scenes().AddToBuildTable("broken", [](engine::Scene&) { return false; });
};

TEST_F(SceneTest, AdditiveLoadCompletesOverFramesWithProgressAndCallbackThenUnloads)
{
    world.scenes().LoadScene(game);
    bool loaded = false;
    auto operation = world.scenes().LoadSceneAsync(level, LoadSceneMode::Additive, [&](bool ok) { loaded = ok; });
    EXPECT_FALSE(operation->isDone);
    // The load takes two steps: after the first there is progress but no scene, after the second
    // it is done and the callback has run.
    world.Step(kFrame);
    EXPECT_FALSE(operation->isDone);
    EXPECT_GT(operation->progress, 0.0f);
    world.Step(kFrame);
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(loaded);
    // An ASSERT, since the lines below dereference the scenes at 0 and 1.
    ASSERT_EQ(world.scenes().sceneCount(), 2);
    EXPECT_EQ(world.scenes().GetSceneAt(0)->name(), "game");
    EXPECT_EQ(world.scenes().GetSceneAt(1)->buildIndex(), level);
    EXPECT_EQ(world.FindGameObjectsWithTag("Enemy").size(), 2u);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "game") << "an additive load keeps the active scene";

    bool unloaded = false;
    world.scenes().UnloadSceneAsync(level, [&](bool ok) { unloaded = ok; });
    // One step is enough for the unload, which takes both enemies with it.
    world.Step(kFrame);
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Enemy").empty());
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors)
{
    world.scenes().LoadScene(game);
    GameObject* survivor = world.CreateGameObject("survivor");
    world.DontDestroyOnLoad(survivor);
    // No step follows: when the call returns, the controller of the old scene can no longer be
    // found.
    world.scenes().LoadScene(level, LoadSceneMode::Single);
    // The persistent scene holding the survivor is not counted, so the level alone makes 1.
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ(world.Find("controller"), nullptr);
    EXPECT_EQ(world.Find("survivor"), survivor);
    EXPECT_EQ(survivor->scene(), world.scenes().persistentScene());
}

TEST_F(SceneTest, BadIndexOrFailedBuildIsLoggedAndTheCallbackLearnsIt)
{
    engine::LogCapture log;
    int answers = 0;
    bool lastAnswer = true;
    auto callback = [&](bool ok) {
        ++answers;
        lastAnswer = ok;
    };
    // No scene is registered under 42, so the operation comes back already done and failed,
    // without a step.
    auto operation = world.scenes().LoadSceneAsync(42, LoadSceneMode::Additive, callback);
    EXPECT_TRUE(operation->isDone);
    EXPECT_FALSE(operation->succeeded);
    EXPECT_TRUE(log.Contains("build index 42"));
    // This index is valid, so the failure comes later, when the build function runs during the
    // steps below.
    world.scenes().LoadSceneAsync(broken, LoadSceneMode::Additive, callback);
    world.StepFrames(3, kFrame);
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(lastAnswer);
    EXPECT_EQ(world.scenes().GetSceneByName("broken"), nullptr);
    // No scene with index 7 is loaded, and the callback has its answer before the call returns.
    world.scenes().UnloadSceneAsync(7, callback);
    EXPECT_EQ(answers, 3);
}

TEST_F(SceneTest, FailedSingleLoadKeepsTheScenesThatWereLoaded)
{
    engine::LogCapture log;
    world.scenes().LoadScene(game);
    // The old scene must not be given up before the new one has been built: the failed build
    // yields null and game stays active with its controller.
    EXPECT_EQ(world.scenes().LoadScene(broken, LoadSceneMode::Single), nullptr);
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "game");
    EXPECT_NE(world.Find("controller"), nullptr);
}

TEST_F(SceneTest, SceneLoadedReportsSceneAndModeAndTemplatesInstantiateUnderParent)
{
    std::string name;
    // Starts as Single, so that reading Additive later proves the handler wrote it.
    LoadSceneMode mode = LoadSceneMode::Single;
    auto onLoaded = [&name, &mode](engine::Scene& scene, LoadSceneMode m) {
        name = scene.name();
        mode = m;
    };
    world.scenes().sceneLoaded.Add(&name, onLoaded);
    world.scenes().LoadScene(level, LoadSceneMode::Additive);
    EXPECT_EQ(name, "level");
    EXPECT_EQ(mode, LoadSceneMode::Additive);

    // A template is a function that builds its objects and returns their root; each Instantiate
    // gives a separate copy.
    engine::Template crate{"crate", [](World& w) {
                               GameObject* root = w.CreateGameObject("crate");
                               root->transform().SetLocalPosition({1, 0, 0});
                               w.CreateGameObject("lid")->transform().SetParent(&root->transform(), false);
                               return root;
                           }};
    GameObject* parent = world.CreateGameObject("shelf");
    parent->transform().SetPosition({0, 5, 0});
    GameObject* copy = world.Instantiate(crate, &parent->transform());
    GameObject* second = world.Instantiate(crate, &parent->transform());
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    // The root keeps its local pose under the new parent: (1, 0, 0) on a shelf at (0, 5, 0) gives
    // (1, 5, 0).
    EXPECT_EQ(copy->transform().position(), (engine::Vector3{1, 5, 0}));
    EXPECT_NE(copy->transform().Find("lid"), nullptr);
}

// A child taken off its parent keeps the scene it is in, whichever scene is active; a root
// moved into another loaded scene goes with that scene.
TEST_F(SceneTest, ObjectsStayInTheirSceneWhenUnparentedAndMoveOnlyWhenAsked)
{
    engine::Scene* base = world.scenes().LoadScene(game, LoadSceneMode::Single);
    GameObject* hands = world.CreateGameObject("hands");
    GameObject* bullet = world.CreateGameObject("bullet");
    bullet->transform().SetParent(&hands->transform());
    // The mark is put on the root, and bullet, its child, goes along into the persistent scene.
    world.DontDestroyOnLoad(hands);
    engine::Scene* levelScene = world.scenes().LoadScene(level, LoadSceneMode::Additive);
    // Made active so that the two rules can be told apart: a new object such as part goes into the
    // active scene, an unparented one stays where it was.
    world.scenes().SetActiveScene(levelScene);
    bullet->transform().SetParent(nullptr);
    EXPECT_EQ(bullet->scene(), world.scenes().persistentScene()) << "not the active level";
    GameObject* part = world.CreateGameObject("part");
    EXPECT_EQ(part->scene(), levelScene);
    EXPECT_TRUE(world.scenes().MoveGameObjectToScene(*part, *base));
    EXPECT_EQ(part->scene(), base);
    world.scenes().UnloadSceneAsync(levelScene);
    // Steps let the unload finish; part and bullet are found afterwards because neither belongs to
    // the level any more.
    world.StepFrames(2, kFrame);
    EXPECT_NE(world.Find("part"), nullptr) << "moved out of the level before it went";
    EXPECT_NE(world.Find("bullet"), nullptr);
}

TEST_F(SceneTest, AChildOrAnUnloadedSceneIsRefusedAsAMove)
{
    engine::Scene* base = world.scenes().LoadScene(game, LoadSceneMode::Single);
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child");
    child->transform().SetParent(&root->transform());
    engine::LogCapture log;
    // Refused because child has a parent, although base is a loaded scene.
    EXPECT_FALSE(world.scenes().MoveGameObjectToScene(*child, *base));
    // Refused for the target: the persistent scene does not count as a loaded scene to move into,
    // though root is a root.
    EXPECT_FALSE(world.scenes().MoveGameObjectToScene(*root, *world.scenes().persistentScene()));
    EXPECT_EQ(log.Count("Only a root object moves, and only into a loaded scene"), 2);
}

TEST_F(SceneTest, AScenesLoadTimeIsTheScaledClockWhenItWasPutInPlace)
{
    world.StepFrames(30, kFrame);
    world.time.timeScale = 0.5f;
    world.scenes().LoadSceneAsync(level, LoadSceneMode::Additive);
    world.StepFrames(2, kFrame);
    const engine::Scene* loaded = world.scenes().GetSceneByBuildIndex(level);
    ASSERT_NE(loaded, nullptr);
    // 30 frames at full speed give 0.5 s, and the two loading frames at half speed add 1/60 s, so
    // about 0.517 rather than the 0.533 of real time.
    EXPECT_NEAR(loaded->loadTime(), 30 * kFrame + 2 * kFrame * 0.5f, 1e-6);
}

} // namespace

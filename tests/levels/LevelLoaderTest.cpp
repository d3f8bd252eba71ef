/*
 * Drives the level loader inside a running game world and checks a load that completes, requests
 * that cannot be met and an unload. StartRun has to come first: it leaves the run scene at
 * position 0 and the headquarters at position 1, which is why two scenes count as nothing changed.
 * Loads and unloads finish over later frames, so the tests step the world before they compare
 * scenes, the bar and the order of notices that Story collects.
 */
#include "LevelRunFixture.h"

#include "flow/GameManager.h"
#include "levels/LevelLoader.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <vector>

using namespace levels_tests;
using slowfire::LevelLoader;

namespace {

// What happened, in order: "loaded" from the scene-loaded notice, "callback" from a caller's,
// "ready" from the game controller once the level is let in (its load's callback).
struct Story {
    std::vector<std::string> lines;
    void SceneLoaded(engine::Scene&, engine::LoadSceneMode) { lines.push_back("loaded"); }
    void LevelReady() { lines.push_back("ready"); }
    LevelLoader::Callback Callback()
    {
        // The lambda keeps a pointer to this Story, so the Story has to outlive the load or unload
        // that will call it.
        return LevelLoader::Callback::Bind(this, [this] { lines.push_back("callback"); });
    }
};

class LevelLoaderTest : public LevelRunTest {
protected:
    LevelLoader& Loader() { return *world.FindObjectOfType<LevelLoader>(); }
    float Bar() { return Loader().loadingBar->value(); }
    Story story;
};

TEST_F(LevelLoaderTest, TheLoadingBarReachesOneAndTheLevelIsAtPositionOne)
{
    StartRun();
    // Listening starts after StartRun, so the loads of the run scene and the headquarters stay out
    // of the story.
    world.scenes().sceneLoaded.Add(&story, &Story::SceneLoaded);
    slowfire::GameManager::onLevelLoaded.Add(&story, &Story::LevelReady);
    game->GenerateFirstLevel();
    std::vector<float> bar;
    for (int frame = 0; frame < 6; ++frame) {
        world.Step(kFrame);
        bar.push_back(Bar());
    }
    EXPECT_LT(*std::min_element(bar.begin(), bar.end()), 1.0f) << "the bar starts anew with the change";
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);
    ASSERT_EQ(world.scenes().sceneCount(), 2) << "the headquarters went, the level came";
    EXPECT_EQ(world.scenes().GetSceneAt(1)->buildIndex(), game->currentLevelSceneIndex());
    EXPECT_EQ(world.scenes().GetActiveScene(), world.scenes().GetSceneAt(1));
    EXPECT_EQ(story.lines, (std::vector<std::string>{"loaded", "ready"}));
    // This event belongs to the class and outlives the test's world; left in place, the entry
    // would point to a destroyed Story.
    slowfire::GameManager::onLevelLoaded.RemoveAll(&story);
}

TEST_F(LevelLoaderTest, ABuildIndexOfNoSceneIsReportedAndLoadsNothing)
{
    StartRun();
    EXPECT_FALSE(Loader().LoadLevelAdditive(42, story.Callback()));
    Frames(4);
    EXPECT_TRUE(log.Contains("LevelLoader: no scene with build index 42"));
    EXPECT_EQ(world.scenes().sceneCount(), 2);
    EXPECT_TRUE(story.lines.empty());
}

TEST_F(LevelLoaderTest, AChoiceOfABadLevelLeavesTheRunAsItWas)
{
    StartRun();
    FirstLevel();
    CompleteLevel();
    const int finished = game->currentLevelSceneIndex();
    const std::vector<int> completed = save->easyLevelCompletedList;
    freeLevel->RuntimeValue = 0; // as after an advert choice, so the index asked for is the one loaded
    game->GenerateNextLevel(42, false);
    Frames(4);
    EXPECT_TRUE(log.Contains("GameManager: level 42 cannot load; the player stays"));
    EXPECT_EQ(LoadedLevel(), -1);
    EXPECT_EQ(game->currentLevelSceneIndex(), finished);
    EXPECT_EQ(save->easyLevelCompletedList, completed) << "nothing recorded for a level never left";
    EXPECT_TRUE(Button(1).interactable) << "another choice can still be made";
    Choose(1);
    EXPECT_EQ(LoadedLevel(), selector->OfferedLevel(1).buildIndex);
}

TEST_F(LevelLoaderTest, UnloadingALevelThatIsNotLoadedCallsBackAtOnce)
{
    StartRun();
    // A refused unload still calls back, within the call itself, while a refused load never does.
    // Both return false, so the return value alone does not tell whether the callback ran.
    EXPECT_FALSE(Loader().UnloadLevel(5, story.Callback()));
    EXPECT_EQ(story.lines, std::vector<std::string>{"callback"});
    EXPECT_TRUE(log.Contains("LevelLoader: level 5 is not loaded"));
    Frames(3);
    EXPECT_EQ(story.lines.size(), 1u);
    EXPECT_EQ(world.scenes().sceneCount(), 2);
}

TEST_F(LevelLoaderTest, AnUnloadOverSeveralFramesCallsBackOnce)
{
    StartRun();
    ASSERT_TRUE(Loader().LoadLevelAdditive(6, {}));
    Frames(4);
    // The headquarters still holds position 1, so level 6 has to be looked up by build index;
    // LoadedLevel would report 9 here.
    ASSERT_NE(world.scenes().GetSceneByBuildIndex(6), nullptr);
    ASSERT_TRUE(Loader().UnloadLevel(6, story.Callback()));
    EXPECT_TRUE(story.lines.empty());
    // Ten frames run well past the end of the unload, so a second callback would show up as a
    // second line.
    Frames(10);
    EXPECT_EQ(story.lines, std::vector<std::string>{"callback"});
    EXPECT_EQ(world.scenes().GetSceneByBuildIndex(6), nullptr);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

} // namespace

#include "LevelRunFixture.h"

#include "flow/GameManager.h"
#include "levels/LevelLoader.h"
#include "platform/ui/Slider.h"

#include <vector>

using namespace levels_tests;
using slowfire::LevelLoader;

namespace {

// What happened, in order: "loaded" from the scene-loaded notice, "callback" from the caller's.
struct Story {
    std::vector<std::string> lines;
    void SceneLoaded(engine::Scene&, engine::LoadSceneMode) { lines.push_back("loaded"); }
    LevelLoader::Callback Callback()
    {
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
    world.scenes().sceneLoaded.Add(&story, &Story::SceneLoaded);
    ASSERT_TRUE(Loader().LoadLevelAdditive(3, story.Callback()));
    std::vector<float> bar;
    for (int frame = 0; frame < 4; ++frame) {
        world.Step(kFrame);
        bar.push_back(Bar());
    }
    EXPECT_GT(bar.front(), 0.0f);
    EXPECT_LT(bar.front(), 1.0f);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);
    ASSERT_EQ(world.scenes().sceneCount(), 2);
    EXPECT_EQ(world.scenes().GetSceneAt(1)->buildIndex(), 3);
    EXPECT_EQ(story.lines, (std::vector<std::string>{"loaded", "callback"}));
}

TEST_F(LevelLoaderTest, ABuildIndexOfNoSceneIsReportedAndLoadsNothing)
{
    StartRun();
    EXPECT_FALSE(Loader().LoadLevelAdditive(42, story.Callback()));
    Frames(4);
    EXPECT_TRUE(log.Contains("LevelLoader: no scene with build index 42"));
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_TRUE(story.lines.empty());
}

TEST_F(LevelLoaderTest, AChoiceOfABadLevelStaysInTheCurrentLevel)
{
    StartRun();
    const int first = PlayFirstLevel();
    slowfire::GameController::Current()->GenerateNextLevel(first, true);
    Frames(4);
    slowfire::GameController::Current()->GenerateNextLevel(42, false);
    Frames(4);
    EXPECT_EQ(LoadedLevel(), first);
    EXPECT_EQ(slowfire::GameManager::Instance()->currentLevelSceneIndex(), first);
    EXPECT_TRUE(log.Contains("LevelLoader: no scene with build index 42"));
}

TEST_F(LevelLoaderTest, UnloadingALevelThatIsNotLoadedCallsBackAtOnce)
{
    StartRun();
    EXPECT_FALSE(Loader().UnloadLevel(5, story.Callback()));
    EXPECT_EQ(story.lines, std::vector<std::string>{"callback"});
    EXPECT_TRUE(log.Contains("LevelLoader: level 5 is not loaded"));
    Frames(3);
    EXPECT_EQ(story.lines.size(), 1u);
    EXPECT_EQ(world.scenes().sceneCount(), 1);
}

TEST_F(LevelLoaderTest, AnUnloadOverSeveralFramesCallsBackOnce)
{
    StartRun();
    ASSERT_TRUE(Loader().LoadLevelAdditive(6, {}));
    Frames(4);
    ASSERT_TRUE(Loader().UnloadLevel(6, story.Callback()));
    EXPECT_TRUE(story.lines.empty());
    Frames(10);
    EXPECT_EQ(story.lines, std::vector<std::string>{"callback"});
    EXPECT_EQ(world.scenes().GetSceneByBuildIndex(6), nullptr);
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
}

} // namespace

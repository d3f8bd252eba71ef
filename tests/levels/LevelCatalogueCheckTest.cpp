/*
 * Checks that a level catalogue is validated when its scene is built, not when a level is picked
 * in play. Each test loads the fixture content, reads the run scene as JSON, and builds it either
 * as it stands or with one field of its LevelSelector replaced. A sound catalogue must build and
 * be written back unchanged, while a faulty one must fail with an error that names the exact
 * field. LoadContent has to come before Build, since the scene is built by the same library.
 */
#include "LevelRunFixture.h"

#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

#include <fstream>
#include <sstream>

using namespace levels_tests;

namespace {

// One way to break the catalogue. The value replaces the whole field, and the error is compared in
// full, so a change to a message's wording has to be made here too.
struct CatalogueFault {
    const char* field;
    const char* value; // JSON
    const char* error; // after "run.json: objects[0].components.LevelSelector."
};

class LevelCatalogueCheckTest : public LevelRunTest, public testing::WithParamInterface<CatalogueFault> {
protected:
    // Parses the file anew on each call, so a test can edit its copy without touching another's.
    engine::JsonValue RunScene() const
    {
        std::ifstream file(FixtureFolder() + "/scenes/run.json");
        std::stringstream text;
        text << file.rdbuf();
        engine::JsonValue document;
        std::string error;
        EXPECT_TRUE(engine::ParseJson(text.str(), document, error)) << error;
        return document;
    }
    static engine::JsonValue& Selector(engine::JsonValue& scene)
    {
        // The selector is expected on the scene's first object, which is also why the error paths
        // begin with objects[0]. The cast only lifts the const that items() adds, as the scene
        // itself may be changed. The reference points into that scene and must not outlive it.
        engine::JsonValue& levels = const_cast<engine::JsonValue&>(scene.Find("objects")->items()[0]);
        return *levels.Find("components")->Find("LevelSelector");
    }
    bool Build(const engine::JsonValue& scene)
    {
        world.BeginBuild();
        // The result is kept so that EndBuild runs after a failed build as well, and the world is
        // not left in the middle of one.
        const bool built = library.BuildScene(world, scene, "run.json");
        world.EndBuild();
        return built;
    }
};

// A plain TEST_F on the parameterised fixture: it runs once and must not call GetParam.
TEST_F(LevelCatalogueCheckTest, TheFixtureCatalogueLoads)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    EXPECT_TRUE(Build(RunScene())) << library.lastError();
}

TEST_F(LevelCatalogueCheckTest, TheCatalogueAndItsPlainFieldsAreWrittenBackAsRead)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    engine::JsonValue scene = RunScene();
    ASSERT_TRUE(Build(scene)) << library.lastError();
    auto* selector = world.FindObjectOfType<slowfire::LevelSelector>();
    ASSERT_NE(selector, nullptr);
    // Writes the live component back through its registered type, so reading and writing are
    // tested as a pair.
    const engine::JsonValue written = types.FindComponent("LevelSelector")->write(*selector);
    const engine::JsonValue& read = Selector(scene);
    for (const char* field : {"tutoLevelIndex", "easyLevels", "mediumLevels", "hardLevels", "bossLevels",
                              "buttonBackgrounds", "difficultyTitles", "lootColor"}) {
        ASSERT_NE(written.Find(field), nullptr) << field;
        // Both sides go through the same writer, so the layout of the file on disk makes no
        // difference.
        EXPECT_EQ(engine::WriteJson(*written.Find(field), -1), engine::WriteJson(*read.Find(field), -1)) << field;
    }
}

TEST_P(LevelCatalogueCheckTest, AFaultThatWouldIndexOutOfRangeInPlayFailsTheLoadWithItsPath)
{
    ASSERT_TRUE(LoadContent()) << library.lastError();
    const CatalogueFault& fault = GetParam();
    engine::JsonValue scene = RunScene();
    engine::JsonValue value;
    std::string error;
    ASSERT_TRUE(engine::ParseJson(fault.value, value, error)) << error;
    // Only this field differs from the catalogue that loads, so the failure must come from it.
    Selector(scene).Set(fault.field, value);
    EXPECT_FALSE(Build(scene));
    EXPECT_EQ(library.lastError(), std::string("run.json: objects[0].components.LevelSelector.") + fault.error);
}

// Difficulties run from 0 to 3, one for each list from easy to boss, so hardLevels expects 2. In
// the row with build indices 7 and 2, the 2 clashes with a level in another list, as the two
// differ from each other. The lootColor row needs three colours because the catalogue's highest
// weaponAvailable is 2 and counting starts at 0. The key "difficuty" must stay spelled as it is,
// since the expected error path uses that name. With no name generator, the tests are numbered in
// the order of the rows.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelCatalogueCheckTest,
    testing::Values(
        CatalogueFault{"loopDifficultyCurve", "[1, 4, 2]", "loopDifficultyCurve[1]: expected a difficulty from 0 to 3, got 4"},
        CatalogueFault{"startDifficultyCurve", "[-1]", "startDifficultyCurve[0]: expected a difficulty from 0 to 3, got -1"},
        CatalogueFault{"startDifficultyCurve", "[]", "startDifficultyCurve: a difficulty curve needs at least one entry"},
        CatalogueFault{"easyLevels", R"([{"difficuty": 0, "buildIndex": 1}])",
                       "easyLevels: a difficulty needs at least two levels, has 1"},
        CatalogueFault{"bossLevels", "[]", "bossLevels: a difficulty needs at least two levels, has 0"},
        CatalogueFault{"hardLevels", R"([{"difficuty": 1, "buildIndex": 5}, {"difficuty": 2, "buildIndex": 6}])",
                       "hardLevels[0].difficuty: expected 2, the difficulty of its list, got 1"},
        CatalogueFault{"bossLevels", R"([{"difficuty": 3, "buildIndex": 7}, {"difficuty": 3, "buildIndex": 2}])",
                       "bossLevels[1].buildIndex: build index 2 is listed twice"},
        CatalogueFault{"mediumLevels", R"([{"difficuty": 1, "buildIndex": 3, "weaponAvailable": -2}, {"difficuty": 1, "buildIndex": 4}])",
                       "mediumLevels[0].weaponAvailable: expected 0 or more, got -2"},
        CatalogueFault{"lootColor", "[[1, 1, 1], [0, 1, 0]]",
                       "lootColor: needs 3 entries (a colour for every weaponAvailable up to the catalogue's highest), has 2"},
        CatalogueFault{"buttonBackgrounds", R"(["a", "b", "c"])", "buttonBackgrounds: needs 4 entries (one per difficulty), has 3"},
        CatalogueFault{"difficultyTitles", R"(["EASY"])", "difficultyTitles: needs 4 entries (one per difficulty), has 1"},
        CatalogueFault{"buttons", R"(["#b0", "#b1"])", "buttons: needs 3 entries (left, middle, right), has 2"},
        CatalogueFault{"enemies", R"(["#e0"])", "enemies: needs 3 entries (one per button), has 1"}));

} // namespace

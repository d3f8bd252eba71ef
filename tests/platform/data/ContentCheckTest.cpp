#include "platform/core/World.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

// The content check: every file under content/ loads without a fault, so bad data never
// lands. Each scene and template is built in a world of its own and run for a frame.
namespace {

namespace fs = std::filesystem;

class ContentCheckTest : public testing::Test {
protected:
    ContentCheckTest() { loaded = content.Load(testsupport::GameContentFolder()); }

    testsupport::ContentFixture content;
    bool loaded = false;
};

TEST_F(ContentCheckTest, BuildTableAssetsAndTemplatesLoad)
{
    ASSERT_TRUE(loaded) << content.lastError();
    EXPECT_FALSE(content.library.buildTable().empty());
}

TEST_F(ContentCheckTest, EverySceneOfTheBuildTableLoads)
{
    ASSERT_TRUE(loaded) << content.lastError();
    for (const auto& scene : content.library.buildTable()) {
        engine::World world;
        ASSERT_NE(content.LoadScene(world, scene.name), nullptr) << scene.name << ": " << content.lastError();
        world.Step(1 / 60.f);
    }
}

TEST_F(ContentCheckTest, EveryTemplateBuilds)
{
    ASSERT_TRUE(loaded) << content.lastError();
    for (const std::string& name : content.library.templateNames()) {
        engine::World world;
        ASSERT_NE(world.Instantiate(*content.library.FindTemplate(name)), nullptr) << content.lastError();
        world.Step(1 / 60.f);
    }
}

// A scene file the build table does not name would never be loaded, nor checked above.
TEST_F(ContentCheckTest, EverySceneFileIsInTheBuildTable)
{
    ASSERT_TRUE(loaded) << content.lastError();
    const fs::path root = testsupport::GameContentFolder();
    for (const auto& entry : fs::recursive_directory_iterator(root / "scenes")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        bool inTable = false;
        for (const auto& scene : content.library.buildTable())
            inTable = inTable || scene.file == relative;
        EXPECT_TRUE(inTable) << relative << " is not in the build table";
    }
}

} // namespace

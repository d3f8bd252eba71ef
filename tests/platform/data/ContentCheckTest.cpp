#include "GameTypes.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// The content check: every file under content/ loads without a fault, so bad data never
// lands. Each scene and template is built in a world of its own and run for a frame.
namespace {

namespace fs = std::filesystem;

std::string ContentFolder()
{
    if (const char* folder = std::getenv("SLOWFIRE_CONTENT"))
        return folder;
    return (fs::path(__FILE__).parent_path() / "../../../content").lexically_normal().string();
}

class ContentCheckTest : public testing::Test {
protected:
    ContentCheckTest()
    {
        slowfire::RegisterGameTypes(types);
        loaded = library.Load(ContentFolder());
    }

    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
    bool loaded = false;
};

TEST_F(ContentCheckTest, BuildTableAssetsAndTemplatesLoad)
{
    ASSERT_TRUE(loaded) << library.lastError();
    EXPECT_FALSE(library.buildTable().empty());
}

TEST_F(ContentCheckTest, EverySceneOfTheBuildTableLoads)
{
    ASSERT_TRUE(loaded) << library.lastError();
    for (int index = 0; index < static_cast<int>(library.buildTable().size()); ++index) {
        engine::World world;
        ASSERT_TRUE(library.AddScenesToBuildTable(world));
        ASSERT_NE(world.scenes().LoadScene(index), nullptr) << library.lastError();
        world.Step(1 / 60.f);
    }
}

TEST_F(ContentCheckTest, EveryTemplateBuilds)
{
    ASSERT_TRUE(loaded) << library.lastError();
    for (const std::string& name : library.templateNames()) {
        engine::World world;
        ASSERT_NE(world.Instantiate(*library.FindTemplate(name)), nullptr) << library.lastError();
        world.Step(1 / 60.f);
    }
}

// A scene file the build table does not name would never be loaded, nor checked above.
TEST_F(ContentCheckTest, EverySceneFileIsInTheBuildTable)
{
    ASSERT_TRUE(loaded) << library.lastError();
    const fs::path root = ContentFolder();
    for (const auto& entry : fs::recursive_directory_iterator(root / "scenes")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        bool inTable = false;
        for (const auto& scene : library.buildTable())
            inTable = inTable || scene.file == relative;
        EXPECT_TRUE(inTable) << relative << " is not in the build table";
    }
}

} // namespace

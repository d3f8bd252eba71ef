/*
 * Locates the folders of test data and opens scenes by name. The constructor registers the game's
 * types before anything is loaded; after that a test writes its files, calls Load, and then
 * LoadScene, which turns the name into an index of the library's build table.
 */
#include "support/ContentFixture.h"

#include "GameTypes.h"
#include "platform/core/World.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

namespace {
// Three steps up from tests/support/ContentFixture.cpp drop the file name, "support" and "tests",
// which leaves the root of the tree.
std::filesystem::path SourceTree() { return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path(); }
} // namespace

std::string GameContentFolder()
{
    if (const char* folder = std::getenv("SLOWFIRE_CONTENT"))
        return folder;
    return (SourceTree() / "content").string();
}

std::string FixtureFolder(std::string_view name) { return (SourceTree() / "tests/fixtures" / name).string(); }

ContentFixture::ContentFixture() { slowfire::RegisterGameTypes(types); }

void ContentFixture::WriteScene(std::string_view name, std::string_view objects) const
{
    const std::string file = "scenes/" + std::string(name) + ".json";
    // Each call replaces build.json, so after two calls only the second scene can be found by
    // name.
    Write("build.json",
          R"({"scenes": [{"index": 0, "name": ")" + std::string(name) + R"(", "file": ")" + file + R"("}]})");
    Write(file, R"({"objects": )" + std::string(objects) + "}");
}

engine::Scene* ContentFixture::LoadScene(engine::World& world, std::string_view name, engine::LoadSceneMode mode)
{
    // The index passed below comes from the library's table, so a table already in the world must
    // be the same one.
    if (world.scenes().buildTableSize() == 0 && !library.AddScenesToBuildTable(world))
        return nullptr;
    return world.scenes().LoadScene(SceneIndex(name), mode);
}

int ContentFixture::SceneIndex(std::string_view name) const
{
    const auto& table = library.buildTable();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].name == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace testsupport

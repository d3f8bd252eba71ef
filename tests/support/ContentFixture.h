#pragma once
#include "platform/core/Scene.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "support/TempFolder.h"

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace testsupport {

// The game's content/ folder: SLOWFIRE_CONTENT when set (as ctest sets it), else the one of
// this source tree.
std::string GameContentFolder();
// A folder of designer data kept for tests under tests/fixtures ("ui").
std::string FixtureFolder(std::string_view name);

// The game's registered types and a content library over them, for tests that load designer
// data: files a test writes into a folder of its own, or a folder that exists (the game's
// content/). It must outlive the worlds it loads into, whose objects point at its assets.
class ContentFixture {
public:
    ContentFixture();

    // Writes a file of designer data into the fixture's own folder ("scenes/level.json").
    void Write(std::string_view relative, std::string_view text) const { folder.Write(relative, text); }
    // Writes the scene 'name' with these objects (a JSON array) and a build table of it alone.
    void WriteScene(std::string_view name, std::string_view objects) const;
    // Loads the written folder, or 'contentFolder'; false, with lastError(), on a fault.
    bool Load() { return Load(folder.path()); }
    bool Load(std::string_view contentFolder) { return library.Load(contentFolder); }
    // Loads the scene of that name from the loaded build table, which is added to the world
    // first unless it has one; null on a fault, with lastError().
    engine::Scene* LoadScene(engine::World& world, std::string_view name,
                             engine::LoadSceneMode mode = engine::LoadSceneMode::Single);
    // The build index of the named scene; -1 when there is none.
    int SceneIndex(std::string_view name) const;

    template <class T>
    T* Find(std::string_view name) const
    {
        return library.Find<T>(name);
    }
    const std::string& lastError() const { return library.lastError(); }

    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
    TempFolder folder;
};

} // namespace testsupport

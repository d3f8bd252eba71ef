#pragma once
#include "platform/data/LoadContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonValue;
class TypeRegistry;
class World;

// The designer data of the game, loaded once from the content folder and kept for the
// application: the scene build table (build.json), the shared assets (assets/**/*.json, any
// number per file, by name) and the object templates (templates/**/<Name>.json). Scenes are
// read from their files each time they are loaded. Binary assets (sounds, images) stay
// files under the folder, found by name.
class ContentLibrary final : public AssetResolver {
public:
    struct SceneEntry {
        std::string name;
        std::string file; // relative to the content folder
    };

    explicit ContentLibrary(const TypeRegistry& types);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Loads the folder; on the first fault logs it ("content/assets/events.json: Fire.type:
    // ...") and keeps nothing of it. Content loads once: a second call is refused.
    bool Load(std::string_view folder);
    bool loaded() const;
    // The last fault of Load, or of a scene or template built from a file.
    const std::string& lastError() const { return lastError_; }

    Asset* FindAsset(std::string_view name) const override;
    template <class T>
    T* Find(std::string_view name) const
    {
        return dynamic_cast<T*>(FindAsset(name));
    }
    const Template* FindTemplate(std::string_view name) const override;
    std::vector<std::string> templateNames() const;
    const std::vector<SceneEntry>& buildTable() const;

    // Adds every scene of the build table to the world's (which must still be empty), so
    // that scene loads by index and name build them from their files, and starts the world's
    // per-world settings assets (Asset::OnWorldStart). The library must
    // outlive the world, as its templates must outlive every copy made of them.
    bool AddScenesToBuildTable(World& world);
    // Builds the objects of a scene file (relative to the folder) into the scene being built.
    bool BuildScene(World& world, std::string_view file);
    // Same, from a document already read (benchmarks time the two steps apart).
    bool BuildScene(World& world, const JsonValue& document, std::string_view displayName);

    // Full path of a file under the content folder: "sounds/Shot.wav".
    std::string PathOf(std::string_view relative) const;
    // A binary asset by its name under the folder ("sounds/Shot.wav"): false, logged, when a
    // part of the name could leave the folder or no such file exists.
    bool FindFile(std::string_view relative, std::string& path) const;
    // How files are named in messages: "content/scenes/range.json".
    std::string DisplayName(std::string_view relative) const;

    // Reads and parses a file; false with a message naming the file.
    static bool ReadDocument(const std::string& path, std::string_view displayName, JsonValue& document,
                             std::string& error);

private:
    struct Contents;
    struct TemplateEntry;
    bool Fail(const std::string& error);
    bool LoadTemplates(Contents& contents);
    bool LoadBuildTable(Contents& contents);
    bool LoadAssets(Contents& contents);
    GameObject* BuildTemplate(World& world, TemplateEntry& entry);

    const TypeRegistry& types_;
    std::unique_ptr<Contents> contents_;
    std::string lastError_;
};

} // namespace engine

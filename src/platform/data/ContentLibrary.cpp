/*
 * Reads a content folder into a private Contents object and publishes it in contents_ once every
 * part has loaded, so a failed Load leaves the library empty. Templates and assets are parsed up
 * front, while a scene file is read again on each build. Scenes and templates become objects
 * through an ObjectGraphBuilder, with a LoadContext that resolves asset and template names and
 * carries the first message back. Faults go through Fail, which keeps them in lastError_. Load has
 * to succeed before AddScenesToBuildTable, whose callbacks lead back into BuildScene.
 */
#include "platform/data/ContentLibrary.h"

#include "platform/core/Asset.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/data/FieldReader.h"
#include "platform/data/ObjectGraphBuilder.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"
#include "platform/storage/SafeFileName.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine {

namespace fs = std::filesystem;

// Held by unique_ptr so its address stays fixed while the list grows: the build callback and the
// pointers handed out by FindTemplate refer into it.
struct ContentLibrary::TemplateEntry {
    Template original;
    std::string file;
    // Kept after loading, as each copy of the template is built from this document and not from
    // the file.
    JsonValue json;
    bool building = false; // a template that contains itself is refused, not recursed into
};

// Is a resolver in its own right because assets are read while contents_ is still null, when the
// library's own FindAsset would find nothing.
struct ContentLibrary::Contents final : AssetResolver {
    std::string folder;
    std::string folderName;
    std::vector<SceneEntry> scenes;
    std::vector<std::unique_ptr<Asset>> assets;
    // Borrowed pointers into assets, which owns the objects.
    std::unordered_map<std::string, Asset*> assetsByName;
    std::unordered_map<std::string, std::string> assetFiles; // name -> file that declared it
    std::vector<std::unique_ptr<TemplateEntry>> templates;

    Asset* FindAsset(std::string_view name) const override
    {
        const auto found = assetsByName.find(std::string(name));
        return found == assetsByName.end() ? nullptr : found->second;
    }
    const Template* FindTemplate(std::string_view name) const override
    {
        for (const auto& entry : templates)
            if (entry->original.name == name)
                return &entry->original;
        return nullptr;
    }
    std::string Display(std::string_view relative) const { return folderName + "/" + std::string(relative); }
};

namespace {

// The .json files of a content sub-folder and its sub-folders, relative to the content
// folder, in name order; none when it does not exist.
std::vector<std::string> JsonFiles(const std::string& folder, std::string_view sub)
{
    // Directory iteration has no defined order, so the sort below makes the load order, and with
    // it the fault reported first, the same on each run.
    std::vector<std::string> files;
    // With an error code a missing folder gives an empty range instead of an exception.
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(folder) / sub, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Drops folders and extension: "templates/enemies/Grunt.json" gives "Grunt". Files of the same
// name in different sub-folders therefore clash.
std::string StemOf(const std::string& relative) { return fs::path(relative).stem().string(); }

struct BuildTableRow {
    // Matches no row position, so a row that leaves its index at the default is refused.
    int index = -1;
    std::string name;
    std::string file;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("index", index);
        v.Field("name", name);
        v.Field("file", file);
    }
};

// An asset that exists but whose fields are still unread, carried from the first pass of
// LoadAssets to the later ones. The asset pointer is borrowed from Contents::assets.
struct PendingAsset {
    Asset* asset;
    const AssetType* type;
    JsonValue fields;
    std::string file;
    std::string name;
};

} // namespace

ContentLibrary::ContentLibrary(const TypeRegistry& types) : types_(types) {}
// Defined here because destroying contents_ needs the full definition of Contents, which the
// header only declares.
ContentLibrary::~ContentLibrary() = default;

bool ContentLibrary::loaded() const { return contents_ != nullptr; }

// Always returns false, so a caller can record, log and leave in one return statement.
bool ContentLibrary::Fail(const std::string& error)
{
    lastError_ = error;
    Debug::LogError(error);
    return false;
}

// Leaves lastError_ alone, being static: the message goes out through error and the caller decides
// whether to pass it to Fail.
bool ContentLibrary::ReadDocument(const std::string& path, std::string_view displayName, JsonValue& document,
                                  std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The file itself is missing: name where it was looked for, not its short name.
        error = fs::absolute(path).lexically_normal().string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string parseError;
    if (!ParseJson(text.str(), document, parseError)) {
        error = std::string(displayName) + ": " + parseError;
        return false;
    }
    return true;
}

// Works on a local Contents; an early return destroys it and leaves contents_ null, so Load may be
// tried again after a failure.
bool ContentLibrary::Load(std::string_view folder)
{
    if (contents_)
        return Fail("Content is loaded already");
    auto contents = std::make_unique<Contents>();
    contents->folder = std::string(folder);
    contents->folderName = fs::path(contents->folder).lexically_normal().filename().string();
    // A trailing slash leaves the file name empty: "game/content/" has none, but its parent path
    // "game/content" ends in "content", the same name as without the slash.
    if (contents->folderName.empty())
        contents->folderName = fs::path(contents->folder).lexically_normal().parent_path().filename().string();
    if (!fs::is_directory(contents->folder))
        return Fail("Content folder '" + contents->folder + "' does not exist");
    // Templates first: build table, assets and scenes may all name them.
    if (!LoadTemplates(*contents) || !LoadBuildTable(*contents) || !LoadAssets(*contents))
        return false;
    // Moving the unique_ptr keeps the Contents at its address, so pointers taken during loading
    // stay valid.
    contents_ = std::move(contents);
    return true;
}

// Parses the templates without building them, so names inside a template are not resolved here and
// file order does not matter to templates that use each other.
bool ContentLibrary::LoadTemplates(Contents& contents)
{
    std::string error;
    for (const std::string& file : JsonFiles(contents.folder, "templates")) {
        auto entry = std::make_unique<TemplateEntry>();
        entry->file = contents.Display(file);
        if (!ReadDocument(contents.folder + "/" + file, entry->file, entry->json, error))
            return Fail(error);
        if (!entry->json.IsObject())
            return Fail(entry->file + ": expected an object, got " + entry->json.Describe());
        entry->original.name = StemOf(file);
        if (contents.FindTemplate(entry->original.name))
            return Fail(entry->file + ": a second template named \"" + entry->original.name + "\"");
        TemplateEntry* raw = entry.get();
        // Captures the library and the entry by pointer, so both must outlive any use of the
        // template.
        entry->original.build = [this, raw](World& world) { return BuildTemplate(world, *raw); };
        contents.templates.push_back(std::move(entry));
    }
    return true;
}

bool ContentLibrary::LoadBuildTable(Contents& contents)
{
    std::string error;
    const std::string tableFile = contents.Display("build.json");
    JsonValue table;
    if (!ReadDocument(contents.folder + "/build.json", tableFile, table, error))
        return Fail(error);
    LoadContext tableContext(tableFile, types_);
    const FieldPath scenesPath{nullptr, "scenes"};
    const JsonValue* scenes = table.Find("scenes");
    // The size test refuses any other key beside "scenes".
    if (!table.IsObject() || !scenes || table.size() != 1)
        return Fail(tableFile + ": expected {\"scenes\": [...]}");
    if (!field_reading::ExpectArray(*scenes, tableContext, scenesPath))
        return Fail(tableContext.error());
    for (size_t i = 0; i < scenes->size(); ++i) {
        BuildTableRow row;
        const FieldPath at = scenesPath.Element(static_cast<int>(i));
        if (!FieldReader::ReadRecord((*scenes)[i], row, tableContext, at))
            return Fail(tableContext.error());
        // The written index must equal the row's position: if the second row says 2, i is 1 and
        // the load fails with "expected index 1, got 2". The checks form one chain, so a row
        // reports a single fault.
        if (row.index != static_cast<int>(i))
            tableContext.Fail(&at, "expected index " + std::to_string(i) + ", got " + std::to_string(row.index));
        else if (row.name.empty() || row.file.empty())
            tableContext.Fail(&at, "a scene needs a name and a file");
        else if (!fs::is_regular_file(contents.folder + "/" + row.file))
            tableContext.Fail(&at, "no scene file \"" + row.file + "\"");
        else if (std::any_of(contents.scenes.begin(), contents.scenes.end(),
                             [&row](const SceneEntry& s) { return s.name == row.name; }))
            tableContext.Fail(&at, "a second scene named \"" + row.name + "\"");
        if (tableContext.failed())
            return Fail(tableContext.error());
        contents.scenes.push_back({row.name, row.file});
    }
    return true;
}

// Shared assets: all are created before any is read, so they may name each other.
bool ContentLibrary::LoadAssets(Contents& contents)
{
    std::string error;
    std::vector<PendingAsset> pending;
    for (const std::string& file : JsonFiles(contents.folder, "assets")) {
        const std::string display = contents.Display(file);
        JsonValue document;
        if (!ReadDocument(contents.folder + "/" + file, display, document, error))
            return Fail(error);
        if (!document.IsObject())
            return Fail(display + ": expected an object of assets by name, got " + document.Describe());
        for (const auto& [name, json] : document.members()) {
            // One context per asset, so the path in a message starts at the asset's name.
            LoadContext context(display, types_);
            const FieldPath at{nullptr, name};
            const JsonValue* typeName = json.Find("type");
            const AssetType* type = typeName ? types_.FindAsset(typeName->AsString()) : nullptr;
            if (!json.IsObject() || !typeName)
                context.Fail(&at, "expected an object with a \"type\"");
            else if (!type)
                context.Fail(&at, "unknown asset type " + typeName->Describe());
            else if (contents.assetFiles.count(name))
                context.Fail(&at, "an asset named \"" + name + "\" is in " + contents.assetFiles[name] + " already");
            if (context.failed())
                return Fail(context.error());
            // Reached only when the checks above passed, so type is not null here.
            std::unique_ptr<Asset> asset = type->create();
            asset->SetName(name);
            // "type" has been used to choose the class and is removed from a copy, leaving the
            // asset's reader just the fields.
            JsonValue fields = json;
            fields.Remove("type");
            pending.push_back({asset.get(), type, std::move(fields), display, name});
            contents.assetsByName[name] = asset.get();
            contents.assetFiles[name] = display;
            contents.assets.push_back(std::move(asset));
        }
    }
    for (PendingAsset& p : pending) {
        LoadContext context(p.file, types_);
        // Resolves names through the Contents being filled, which by now knows every asset and
        // template.
        context.assets = &contents;
        if (!p.type->read(*p.asset, p.fields, context, FieldPath{nullptr, p.name}))
            return Fail(context.error());
    }
    // A pass of its own, so a hook that looks at another asset finds its fields already read.
    for (PendingAsset& p : pending)
        p.asset->OnAfterDeserialize();
    return true;
}

Asset* ContentLibrary::FindAsset(std::string_view name) const
{
    return contents_ ? contents_->FindAsset(name) : nullptr;
}

const Template* ContentLibrary::FindTemplate(std::string_view name) const
{
    return contents_ ? contents_->FindTemplate(name) : nullptr;
}

std::vector<std::string> ContentLibrary::templateNames() const
{
    std::vector<std::string> names;
    if (contents_)
        for (const auto& entry : contents_->templates)
            names.push_back(entry->original.name);
    return names;
}

const std::vector<ContentLibrary::SceneEntry>& ContentLibrary::buildTable() const
{
    // Gives callers a valid empty list to refer to before anything is loaded.
    static const std::vector<SceneEntry> none;
    return contents_ ? contents_->scenes : none;
}

// Returns false if the library is not loaded, if the world already has scenes, or if any asset's
// OnWorldStart returns false. In the last case the scenes have been added all the same.
bool ContentLibrary::AddScenesToBuildTable(World& world)
{
    if (!contents_)
        return Fail("Content is not loaded");
    if (world.scenes().buildTableSize() != 0)
        return Fail("The build table from content must be the world's only one");
    for (const SceneEntry& scene : buildTable()) {
        const std::string file = scene.file;
        // The callback holds its own copy of the file name but refers to the library and the
        // world, and reads the file anew each time it runs.
        world.scenes().AddToBuildTable(scene.name, [this, &world, file](Scene&) { return BuildScene(world, file); });
    }
    bool applied = true;
    for (const auto& asset : contents_->assets)
        applied = asset->OnWorldStart() && applied;
    return applied;
}

bool ContentLibrary::BuildScene(World& world, std::string_view file)
{
    if (!contents_)
        return Fail("Content is not loaded");
    const std::string display = DisplayName(file);
    JsonValue document;
    std::string error;
    if (!ReadDocument(PathOf(file), display, document, error))
        return Fail(error);
    return BuildScene(world, document, display);
}

// Accepts a document with "objects" as its single key. Without loaded content the context gets a
// null resolver.
bool ContentLibrary::BuildScene(World& world, const JsonValue& document, std::string_view displayName)
{
    LoadContext context(std::string(displayName), types_);
    context.assets = contents_.get();
    const JsonValue* objects = document.Find("objects");
    if (!document.IsObject() || !objects || document.size() != 1)
        return Fail(std::string(displayName) + ": expected {\"objects\": [...]}");
    ObjectGraphBuilder builder(world, context);
    if (!builder.BuildList(*objects, FieldPath{nullptr, "objects"}))
        return Fail(context.error());
    return true;
}

// Builds one copy and returns its root, or null after recording the fault. The building flag stops
// cycles: if A contains B and B contains A, the second request for A finds the flag set and gets
// null.
GameObject* ContentLibrary::BuildTemplate(World& world, TemplateEntry& entry)
{
    if (entry.building) {
        Fail(entry.file + ": the template \"" + entry.original.name + "\" contains itself");
        return nullptr;
    }
    entry.building = true;
    LoadContext context(entry.file, types_);
    context.assets = contents_ ? contents_.get() : nullptr;
    ObjectGraphBuilder builder(world, context);
    GameObject* root = builder.BuildOne(entry.json, FieldPath{});
    // Cleared before the result is looked at, so a failed build does not block the next attempt.
    entry.building = false;
    if (!root)
        Fail(context.error());
    return root;
}

// Before loading, paths are taken relative to the current directory: "./sounds/Shot.wav".
std::string ContentLibrary::PathOf(std::string_view relative) const
{
    return (contents_ ? contents_->folder : std::string(".")) + "/" + std::string(relative);
}

bool ContentLibrary::FindFile(std::string_view relative, std::string& path) const
{
    // Checks the name part by part: "sounds/Shot.wav" tests "sounds", then "Shot.wav", where no
    // slash is left and the loop ends. A rejected part returns before the disk is touched.
    for (std::string_view rest = relative;;) {
        const size_t slash = rest.find('/');
        if (!IsSafeFileName(rest.substr(0, slash)))
            return false;
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    std::error_code error;
    if (!contents_ || !fs::is_regular_file(PathOf(relative), error)) {
        Debug::LogError("No content file '" + std::string(relative) + "'");
        return false;
    }
    // Written on success only; on false the caller's string is unchanged.
    path = PathOf(relative);
    return true;
}

std::string ContentLibrary::DisplayName(std::string_view relative) const
{
    return contents_ ? contents_->Display(relative) : std::string(relative);
}

} // namespace engine

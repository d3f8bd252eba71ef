/*
 * Parses the input as JSON, builds it as a scene in a new world and steps that world a few frames.
 * The type registry and content library are shared by all inputs of the process and the world is
 * not, so one scene's objects do not stay for the next.
 */
#include "FuzzTargets.h"
#include "RunFolder.h"

#include "Game.h"
#include "GameTypes.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzing {
namespace {

constexpr std::string_view kFile = "fuzz.json";
constexpr int kFrames = 3;

// The game's types and content/, loaded once for the run: each input is a scene over them.
struct LoadedContent {
    engine::TypeRegistry types;
    // Declared after the registry it is built from, since members are constructed in declaration
    // order.
    engine::ContentLibrary library{types};
    LoadedContent()
    {
        slowfire::RegisterGameTypes(types);
        if (!library.Load(slowfire::Game::ContentFolder())) {
            // Without the game's content no input could be judged, so this ends the run instead of
            // returning a finding.
            std::fprintf(stderr, "the content does not load: %s\n", library.lastError().c_str());
            std::abort();
        }
    }
};

LoadedContent& Content()
{
    static LoadedContent content;
    return content;
}

} // namespace

std::string CheckContent(std::string_view input)
{
    engine::JsonValue document;
    std::string error;
    if (!engine::ParseJson(input, document, error))
        return "";
    LoadedContent& content = Content();
    auto world = std::make_unique<engine::World>();
    slowfire::AddEngineSystems(*world, RunFolder("content"), slowfire::SoundOutput::Silent);
    // A refusal passes only when its message starts with "fuzz.json: ".
    if (!content.library.BuildScene(*world, document, kFile))
        return content.library.lastError().starts_with(std::string(kFile) + ": ")
                   ? ""
                   : "a refusal that does not name the file: " + content.library.lastError();
    for (int frame = 0; frame < kFrames; ++frame)
        world->Step(slowfire::Game::kFrameSeconds);
    return "";
}

} // namespace fuzzing

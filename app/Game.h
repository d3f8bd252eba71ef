#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class ContentLibrary;
class DataFolder;
class TypeRegistry;
class World;
}

namespace slowfire {

// How the world meets the machine: the window plays sound, headless runs stay silent.
enum class SoundOutput { Device, Silent };

// The engine's services of a game world: input, screen, UI events, physics, rendering
// state, saves and settings in 'data', and sound (to the device or silent).
void AddEngineSystems(engine::World& world, engine::DataFolder& data, SoundOutput sound);

// The game world both loops run: the engine services, the game scene from content/ (the
// persistent managers, the player rig with its hands and crosshairs) and the "Range" scene
// on top of it, the rig standing at the range's spawn point. The window and the headless
// loop differ only in who feeds the input, whether frames are drawn and where sound goes.
class Game {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    Game(uint64_t seed, std::string dataDir, SoundOutput sound);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Loads content/ and builds the world; false (logged) when content or a scene fails.
    bool Load();
    void Step(float realSeconds);
    // The window's size in pixels (or the pretend screen's, headless): the screen, its
    // orientation (taller than wide is portrait), the UI and the cameras follow it.
    void SetScreenSize(int width, int height);

    engine::World& world() { return *world_; }
    // The designer data the world was loaded from: templates and shared assets.
    engine::ContentLibrary& content() { return *content_; }
    // Where saves and settings go (--data-dir); made when missing.
    engine::DataFolder& dataFolder() { return *dataFolder_; }
    // $SLOWFIRE_CONTENT, else the content folder of the source tree the game was built from.
    static std::string ContentFolder();

private:
    bool LoadScenes();

    // The global registry: animation events find the operations they name there.
    engine::TypeRegistry& types_;
    // Before the content: the save record's writer finishes into the folder when the content goes.
    std::unique_ptr<engine::DataFolder> dataFolder_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::ContentLibrary> content_;
};

} // namespace slowfire

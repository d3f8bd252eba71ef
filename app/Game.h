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
// state, saves, settings and the analytics log in 'data', and sound (to the device or silent).
void AddEngineSystems(engine::World& world, engine::DataFolder& data, SoundOutput sound);

// The game world both loops run: the engine services and content/, started at the first
// scene of the build table, from which the game makes its own way to the title, the game
// scene and its levels. The window and the headless loop differ only in who feeds the input,
// whether frames are drawn and where sound goes.
class Game {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kFirstScene = 0;

    Game(uint64_t seed, std::string dataDir, SoundOutput sound);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Loads content/ and builds the world; false (logged) when content or a scene fails.
    bool Load();
    void Step(float realSeconds);
    // Analytics events go to this server too, besides the data folder's log.
    void SendAnalyticsTo(const std::string& url);
    // The application ends: components hear of it (OnApplicationQuit).
    void Quit();
    // The game asked to end (its quit button).
    bool quitRequested() const;
    // The window's size in pixels (or the pretend screen's, headless): the screen, its
    // orientation (taller than wide is portrait), the UI and the cameras follow it.
    void SetScreenSize(int width, int height);

    engine::World& world() { return *world_; }
    // The designer data the world was loaded from: templates and shared assets.
    engine::ContentLibrary& content() { return *content_; }
    // Where saves and settings go (--data-dir); made when missing.
    engine::DataFolder& dataFolder() { return *dataFolder_; }
    // $SLOWFIRE_CONTENT, else the installed content beside the executable, else the content
    // folder of the source tree the game was built from.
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

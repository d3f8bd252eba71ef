#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace slowfire {

// The game world both loops run: the engine services, the game scene with the player and
// the firing range on top of it. The window and the headless loop differ only in who feeds
// the input and whether frames are drawn.
class Game {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    Game(uint64_t seed, std::string dataDir);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Builds the world; false (logged) when a scene could not be loaded.
    bool Load();
    void Step(float realSeconds);

    engine::World& world() { return *world_; }
    const std::string& dataDir() const { return dataDir_; }

private:
    std::unique_ptr<engine::World> world_;
    std::string dataDir_;
};

} // namespace slowfire

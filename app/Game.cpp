#include "Game.h"

#include "FiringRange.h"
#include "PlayerRig.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace slowfire {
namespace {

bool LoadScene(engine::World& world, const char* name, engine::SceneBuilder builder, engine::LoadSceneMode mode)
{
    const int index = world.scenes().AddToBuildTable(name, std::move(builder));
    if (world.scenes().LoadScene(index, mode))
        return true;
    engine::Debug::LogError(std::string("Game: scene did not load: ") + name);
    return false;
}

} // namespace

Game::Game(uint64_t seed, std::string dataDir)
    : world_(std::make_unique<engine::World>(seed)), dataDir_(std::move(dataDir))
{
}

Game::~Game() = default;

bool Game::Load()
{
    engine::World& w = *world_;
    // A fixed 60 frames a second with vertical sync off, as the run flow asks of the window.
    w.time.targetFrameRate = 60;
    w.time.vSyncCount = 0;
    engine::Input::Ensure(w);
    return LoadScene(w, PlayerRig::kSceneName, &PlayerRig::Build, engine::LoadSceneMode::Single) &&
           LoadScene(w, FiringRange::kSceneName, &FiringRange::Build, engine::LoadSceneMode::Additive);
}

void Game::Step(float realSeconds) { world_->Step(realSeconds); }

} // namespace slowfire

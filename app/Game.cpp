#include "Game.h"

#include "GameTypes.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsSender.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#include <cstdlib>
#include <filesystem>

namespace slowfire {
namespace {

constexpr const char* kInstalledContent = SLOWFIRE_INSTALLED_CONTENT;

// Registered once for every game of the process.
engine::TypeRegistry& GlobalGameTypes()
{
    static const bool registered = (RegisterGameTypes(engine::TypeRegistry::Global()), true);
    (void)registered;
    return engine::TypeRegistry::Global();
}

// Where `cmake --install` puts the content: <prefix>/share/slowfire/content beside
// <prefix>/bin/slowfire. Empty when the running executable has none there.
std::string InstalledContentFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path content = executable.parent_path().parent_path() / kInstalledContent;
    return std::filesystem::is_directory(content / "scenes", error) ? content.string() : std::string();
}

} // namespace

Game::Game(uint64_t seed, std::string dataDir, SoundOutput sound)
    : types_(GlobalGameTypes()),
      dataFolder_(std::make_unique<engine::DataFolder>(std::move(dataDir))),
      world_(std::make_unique<engine::World>(seed))
{
    content_ = std::make_unique<engine::ContentLibrary>(types_);
    AddEngineSystems(*world_, *dataFolder_, sound);
}

Game::~Game()
{
    // Objects go before the content and materials they point to.
    world_.reset();
}

std::string Game::ContentFolder()
{
    if (const char* folder = std::getenv("SLOWFIRE_CONTENT"); folder && *folder)
        return folder;
    if (std::string installed = InstalledContentFolder(); !installed.empty())
        return installed;
    return SLOWFIRE_SOURCE_CONTENT;
}

void AddEngineSystems(engine::World& w, engine::DataFolder& data, SoundOutput sound)
{
    // A fixed 60 frames a second with vertical sync off, as the run flow asks of the window.
    w.time.targetFrameRate = 60;
    w.time.vSyncCount = 0;
    engine::Input::Ensure(w);
    engine::Screen::Ensure(w);
    engine::EventSystem::Ensure(w);
    engine::PhysicsWorld::Ensure(w);
    engine::RenderSystem::Ensure(w);
    w.AddSystem<engine::Storage>(data);
    w.AddSystem<engine::Settings>(data);
    w.AddSystem<engine::Analytics>().AddSink(std::make_unique<engine::AnalyticsLog>(data));
    if (sound == SoundOutput::Device)
        w.AddSystem<engine::AudioSystem>(w, engine::AudioDevice::OpenDefault());
    else
        engine::AudioSystem::Ensure(w);
    // The sounds come from the same content as the scenes, whatever the working folder.
    engine::AudioSystem::Ensure(w).clips().SetFolder(Game::ContentFolder() + "/sounds");
}

bool Game::Load()
{
    if (!content_->Load(ContentFolder()) || !content_->AddScenesToBuildTable(*world_))
        return false;
    return LoadScenes();
}

// The first scene of the build table starts the game's own way to the title and on.
bool Game::LoadScenes()
{
    if (world_->scenes().LoadScene(kFirstScene, engine::LoadSceneMode::Single))
        return true;
    engine::Debug::LogError("Game: the first scene of the build table did not load");
    return false;
}

void Game::SendAnalyticsTo(const std::string& url)
{
    engine::AnalyticsSender::Options options;
    options.url = url;
    world_->GetSystem<engine::Analytics>()->AddSink(std::make_unique<engine::AnalyticsSender>(options));
}

void Game::Quit() { world_->Quit(); }

bool Game::quitRequested() const { return world_->quitRequested(); }

void Game::Step(float realSeconds) { world_->Step(realSeconds); }

void Game::SetScreenSize(int width, int height)
{
    engine::Screen& screen = engine::Screen::Ensure(*world_);
    screen.SetDeviceOrientation(height > width ? engine::ScreenOrientation::Portrait
                                               : engine::ScreenOrientation::LandscapeLeft);
    screen.SetResolution(width, height);
}

} // namespace slowfire

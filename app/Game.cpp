#include "Game.h"

#include "GameTypes.h"
#include "aiming/AutoAimCrosshair.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"
#include "player/CustomWalkerController.h"
#include "player/PlayerRig.h"
#include "weapons/DamageManager.h"
#include "world/PlayerSpawn.h"

#include <cstdlib>

namespace slowfire {
namespace {

constexpr const char* kGameScene = "Game";
constexpr const char* kRangeScene = "Range";

bool LoadScene(engine::World& world, std::string_view name, engine::LoadSceneMode mode)
{
    const int index = world.scenes().BuildIndexOf(name);
    if (index >= 0 && world.scenes().LoadScene(index, mode))
        return true;
    engine::Debug::LogError("Game: scene did not load: " + std::string(name));
    return false;
}

// The game scene's hands and crosshairs join the player rig: the hands go under the rig's
// weapon holder (they live in the game scene, the rig is a shared template), the auto-aim
// looks through the rig's camera, and the rig stands at the level's spawn point.
// Registered once for every game of the process.
engine::TypeRegistry& GlobalGameTypes()
{
    static const bool registered = (RegisterGameTypes(engine::TypeRegistry::Global()), true);
    (void)registered;
    return engine::TypeRegistry::Global();
}

bool JoinPlayerRig(engine::World& world)
{
    const PlayerRig* rig = world.FindObjectOfType<PlayerRig>();
    engine::GameObject* hands = rig ? rig->hands.Get() : nullptr;
    engine::GameObject* holder = rig ? rig->weaponHolder.Get() : nullptr;
    engine::GameObject* hud = rig ? rig->hud.Get() : nullptr;
    auto* autoAim = hud ? hud->GetComponent<AutoAimCrosshair>() : nullptr;
    CustomWalkerController* walker = rig ? rig->walker.Get() : nullptr;
    if (!hands || !holder || !autoAim || !rig->camera || !walker) {
        engine::Debug::LogError("Game: the game scene has no player rig with hands and crosshairs");
        return false;
    }
    hands->transform().SetParent(&holder->transform(), false);
    autoAim->mainCamera = rig->camera.Get();
    if (DamageManager* numbers = DamageManager::Instance())
        numbers->mainCam = rig->camera;
    if (const PlayerSpawn* spawn = world.FindObjectOfType<PlayerSpawn>())
        walker->Teleport(spawn->transform().position());
    return true;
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

bool Game::LoadScenes()
{
    engine::World& w = *world_;
    return LoadScene(w, kGameScene, engine::LoadSceneMode::Single) &&
           LoadScene(w, kRangeScene, engine::LoadSceneMode::Additive) && JoinPlayerRig(w);
}

void Game::Step(float realSeconds) { world_->Step(realSeconds); }

void Game::SetScreenSize(int width, int height)
{
    engine::Screen& screen = engine::Screen::Ensure(*world_);
    screen.SetDeviceOrientation(height > width ? engine::ScreenOrientation::Portrait
                                               : engine::ScreenOrientation::LandscapeLeft);
    screen.SetResolution(width, height);
}

} // namespace slowfire

#include "RangePlayer.h"

#include "AxisCharacterInput.h"
#include "RangeLook.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "platform/physics/Mover.h"
#include "platform/physics/WalkerController.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace slowfire {
namespace {

engine::GameObject* AddPart(engine::World& w, const char* name, engine::Transform& parent, engine::Vector3 position,
                            engine::Vector3 size, engine::Material& material)
{
    engine::GameObject* part = w.CreateGameObject(name);
    part->transform().SetParent(&parent, false);
    part->transform().SetLocalPosition(position);
    auto* renderer = part->AddComponent<engine::Renderer>();
    renderer->size = size;
    renderer->sharedMaterial = &material;
    return part;
}

} // namespace

engine::GameObject* RangePlayer::Build(engine::World& w, const engine::Vector3& feet, engine::Material& gunMetal,
                                     engine::Material& sight)
{
    engine::GameObject* player = w.CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform().SetPosition(feet);

    engine::GameObject* eyes = w.CreateGameObject("Main Camera");
    eyes->SetTag("MainCamera");
    eyes->transform().SetParent(&player->transform(), false);
    eyes->transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    auto* camera = eyes->AddComponent<engine::Camera>();
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 400.0f;
    eyes->AddComponent<engine::AudioListener>();

    player->AddComponent<AxisCharacterInput>();
    player->AddComponent<engine::Mover>();
    auto* walker = player->AddComponent<engine::WalkerController>();
    walker->movementSpeed = 5.0f;
    player->AddComponent<RangeLook>();

    // The gun in hand, low on the right of the view.
    engine::GameObject* gun = AddPart(w, "Gun", eyes->transform(), {0.22f, -0.2f, 0.45f}, {0.07f, 0.1f, 0.42f}, gunMetal);
    AddPart(w, "Grip", gun->transform(), {0.0f, -0.09f, -0.1f}, {0.056f, 0.14f, 0.076f}, gunMetal);
    AddPart(w, "Sight", gun->transform(), {0.0f, 0.06f, 0.17f}, {0.02f, 0.025f, 0.02f}, sight);
    return player;
}

} // namespace slowfire

/*
 * Builds the player's object tree in code and hands it out as a template: a root with the touch
 * input hub, under it the body with walker, wall detector, step effects and camera, and beside the
 * body a touch HUD. The assets carry shared variables, events and option values, which are passed
 * down to the components. Parts are wired by pointer as they are made, so order counts: the walker
 * comes before the parts that refer to it, and the body before the HUD, whose joystick plugs into
 * the body's input.
 */
#include "player/PlayerRig.h"

#include "core/GameEventListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchPad.h"
#include "player/CameraMobileInput.h"
#include "player/CharacterAwareness.h"
#include "player/CharacterMobileInput.h"
#include "player/CustomWalkerController.h"
#include "player/DoubleClick.h"
#include "player/FPCameraController.h"
#include "player/FixedButton.h"
#include "player/FixedTouchField.h"
#include "player/TouchInputManager.h"
#include "player/WallDetectorInDive.h"

#include <string_view>

namespace slowfire {

namespace {

// The same number as the default playerTargetLayer in PlayerHealth, which its hit box has while
// alive; change the two together.
constexpr int kPlayerLayer = 14;
constexpr float kEyeHeight = 1.6f;
constexpr float kDivePush = 12.0f;
constexpr engine::Vector2 kReferenceResolution{1920.0f, 1080.0f};

using engine::GameObject;
using engine::Vector2;

GameObject* AddChild(engine::World& world, GameObject& parent, std::string_view name)
{
    GameObject* child = world.CreateGameObject(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
}

// A HUD zone pinned at 'anchor' (its pivot alike), 'position' canvas units away.
GameObject* AddZone(engine::World& world, GameObject& canvas, std::string_view name, Vector2 anchor,
                    Vector2 position, Vector2 size)
{
    GameObject* zone = world.CreateGameObject(name);
    auto* rect = zone->AddComponent<engine::RectTransform>();
    // Sharing one point for anchors and pivot makes the position a plain inset from that corner:
    // {1, 0} with {-120, 260} puts the zone's right edge 120 units in and its bottom edge 260 up.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    rect->SetParent(canvas.GetComponent<engine::RectTransform>());
    zone->AddComponent<engine::Image>()->SetAlpha(0.35f);
    return zone;
}

GameObject* AddButton(engine::World& world, GameObject& canvas, std::string_view name, std::string_view button,
                      Vector2 position)
{
    GameObject* zone = AddZone(world, canvas, name, {1.0f, 0.0f}, position, {180.0f, 180.0f});
    zone->AddComponent<engine::TouchButton>()->buttonName = button;
    zone->AddComponent<FixedButton>();
    return zone;
}

void AddAwareness(engine::World& world, GameObject& body, CustomWalkerController& walker,
                  const PlayerRig::Assets& assets)
{
    auto* steps = body.AddComponent<engine::AudioSource>();
    GameObject* fall = AddChild(world, body, "FallEffect");
    fall->AddComponent<engine::ParticleEffect>();
    // Starts inactive, so the fall effect stays unseen until something activates the object;
    // awareness therefore gets the object itself and not its particle component.
    fall->SetActive(false);
    auto* dust = AddChild(world, body, "FootstepDust")->AddComponent<engine::ParticleEffect>();
    // The dust object stays active, unlike the fall effect, so its particles must be kept from
    // playing as soon as the rig is created.
    dust->playOnAwake = false;
    auto* awareness = body.AddComponent<CharacterAwareness>();
    awareness->customWalkerController = &walker;
    awareness->fallparticle = fall;
    awareness->footstepParticle = dust;
    awareness->footstepSound = assets.footstepSound;
    awareness->audioSource = steps;
}

GameObject* BuildBody(engine::World& world, GameObject& root, const PlayerRig::Assets& assets)
{
    GameObject* body = AddChild(world, root, "Player");
    body->SetTag("Player");
    body->SetLayer(kPlayerLayer);
    body->AddComponent<CharacterMobileInput>();
    auto* walker = body->AddComponent<CustomWalkerController>();
    walker->jumpInstantMomentum = kDivePush;
    walker->characterState = assets.characterState;
    walker->characterStateEvent = assets.characterStateEvent;
    auto* wallDetector = body->AddComponent<WallDetectorInDive>();
    // The detector reads the same state variable that the walker is given above; with a different
    // one it would not follow the walker's dives.
    wallDetector->characterState = assets.characterState;
    wallDetector->obstacleLayers = assets.obstacleLayers;
    wallDetector->controller = walker;

    AddAwareness(world, *body, *walker, assets);

    GameObject* cameraRig = AddChild(world, *body, "CameraRig");
    cameraRig->SetTag("MainCamera");
    cameraRig->transform().SetLocalPosition({0.0f, kEyeHeight, 0.0f});
    cameraRig->AddComponent<engine::Camera>();
    cameraRig->AddComponent<CameraMobileInput>();
    cameraRig->AddComponent<FPCameraController>();
    // The camera is made after the walker, so this link can be set only here; the rig hangs under
    // the body and moves with it.
    walker->cameraTransform = cameraRig;
    AddChild(world, *cameraRig, "WeaponHolder");
    return body;
}

void BuildHud(engine::World& world, GameObject& root, GameObject& body, const PlayerRig::Assets& assets)
{
    GameObject* hud = AddChild(world, root, "HUD");
    hud->AddComponent<engine::RectTransform>();
    hud->AddComponent<engine::Canvas>()->referenceResolution = kReferenceResolution;
    hud->AddComponent<DoubleClick>();

    // The zero size passed here is a placeholder: Stretch replaces it, and the alpha of 0
    // overrides the 0.35 that AddZone gives a zone, leaving an invisible field for look touches.
    GameObject* lookField = AddZone(world, *hud, "LookField", {0.5f, 0.5f}, {}, {});
    lookField->GetComponent<engine::RectTransform>()->Stretch();
    lookField->GetComponent<engine::Image>()->SetAlpha(0.0f);
    lookField->AddComponent<engine::TouchPad>();
    lookField->AddComponent<FixedTouchField>()->controlType = assets.controlType;

    // The buttons are 180 units square and measured from the bottom right corner. Fire covers
    // heights 260 to 440 and Change Weapon 60 to 240, a gap of 20; both reach 300 units in from
    // the edge, and Reload begins at 340. Keep such gaps when moving one.
    AddButton(world, *hud, "FireButton", "Fire", {-120.0f, 260.0f});
    AddButton(world, *hud, "ReloadButton", "Reload", {-340.0f, 80.0f});
    AddButton(world, *hud, "WeaponButton", "Change Weapon", {-120.0f, 60.0f});

    GameObject* stick = AddZone(world, *hud, "MovementJoystick", {0.0f, 0.0f}, {120.0f, 120.0f}, {320.0f, 320.0f});
    auto* joystick = stick->AddComponent<engine::Joystick>();
    joystick->deadZone = 0.1f;
    // Relies on BuildBody having added CharacterMobileInput; the result is used without a null
    // check.
    body.GetComponent<CharacterMobileInput>()->movementJoystick = joystick;
}

void AddInputHub(GameObject& root, const PlayerRig::Assets& assets)
{
    auto* hub = root.AddComponent<TouchInputManager>();
    hub->aimControlType = assets.aimControlType;
    hub->fireControlType = assets.fireControlType;
    // Without the event the hub keeps the control types set above and no listener is added.
    if (!assets.onSettingsApplied)
        return;
    auto* listener = root.AddComponent<GameEventListener>();
    listener->Event = assets.onSettingsApplied;
    listener->Response.AddListener(hub, &TouchInputManager::UpdateFireControlType);
}

} // namespace

engine::Template PlayerRig::Template(const Assets& assets)
{
    // The assets are captured by copy, so the template can be run after the caller's own struct is
    // gone; whatever the copied pointers refer to must still outlive it.
    return {"PlayerRig", [assets](engine::World& world) {
                GameObject* root = world.CreateGameObject("PlayerRig");
                AddInputHub(*root, assets);
                GameObject* body = BuildBody(world, *root, assets);
                BuildHud(world, *root, *body, assets);
                return root;
            }};
}

} // namespace slowfire

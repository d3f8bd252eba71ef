/*
 * Moves a gun between its states: held, dropped, on a stand or in a box. Each change sets the
 * physics body, tag, parent, arms and highlight together, so that they agree. SetBodyHeld lays the
 * base state of the body and HoldInPlace adjusts it, while IntoWorld does the detaching shared by
 * dropping and displaying. Start picks the first state from the public flags.
 */
#include "weapons/Item.h"

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/Weapon.h"

#include <vector>

namespace slowfire {

namespace {
constexpr int kFirstDualWieldLevel = 3;
constexpr int kLevelScenePosition = 1; // the level loaded over the game scene
}

void Item::Awake()
{
    if (!weaponScript)
        weaponScript = GetComponent<Weapon>();
    // Read before Start or a pickup can call SetBodyHeld, which overwrites the drag; a later
    // reading could store 0 as the default.
    if (const engine::Rigidbody* body = GetComponent<engine::Rigidbody>())
        defaultDrag_ = body->angularDrag;
    UpdateDualWieldStatus();
}

void Item::Start()
{
    UpdateDualWieldStatus();
    // The first flag set wins: box, then stand, then ground. With none set the gun counts as held
    // and only gets its tag.
    if (onDisplayWeaponBox) {
        DisplayInWeaponBox();
    } else if (onDisplay) {
        PutWeaponOnDisplay();
    } else if (OnGround) {
        DropWeapon(true, false);
    } else {
        gameObject().SetTag(playerTag);
    }
}

void Item::AddWeapon(engine::Transform& weaponHolder)
{
    gameObject().SetTag(playerTag);
    OnGround = false;
    onDisplay = false;
    transform().SetParent(&weaponHolder, false);
    transform().SetLocalPosition(localPosition);
    transform().SetLocalRotation(currentRotation);
    SetBodyHeld(true);
    if (Weapon* gun = weapon())
        gun->SetEnabled(true);
    ToggleArmMesh(true);
    SetHighlight(false);
}

void Item::DropWeapon(bool spawned, bool destroyAfter)
{
    // Destruction returns before the tag, parent or body is touched.
    if (destroyAfter) {
        world().Destroy(&gameObject());
        return;
    }
    // Ends the kinematic state before Throw adds its impulse to the body.
    SetBodyHeld(false);
    gameObject().SetTag(itemTag);
    IntoWorld();
    SetHighlight(true);
    if (!spawned)
        Throw();
}

// Tossed up and a little ahead, and left in the level so that it goes with the level.
void Item::Throw()
{
    // Up 1 and ahead 0.5 normalise to about 0.89 and 0.45, so a dropPower of 5 gives about 4.5 up
    // and 2.2 ahead.
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>())
        body->AddForce((transform().up() + transform().forward() * 0.5f).normalized() * dropPower,
                       engine::ForceMode::Impulse);
    if (engine::Scene* level = world().scenes().GetSceneAt(kLevelScenePosition))
        world().scenes().MoveGameObjectToScene(gameObject(), *level);
}

// Out of the hand: the gun idle, detached, its colliders on and the arms hidden.
void Item::IntoWorld()
{
    OnGround = true;
    if (Weapon* gun = weapon()) {
        gun->ChangeWeapon();
        gun->SetEnabled(false);
    }
    transform().SetParent(nullptr, true);
    ToggleArmMesh(false);
}

void Item::HoldInPlace(bool detectCollisions)
{
    // Must come first: it resets gravity, constraints, detection and drag, and would undo the
    // settings below.
    SetBodyHeld(false);
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body)
        return;
    body->useGravity = false;
    // Only the position is frozen, so the gun can still turn when SpinWithActiveCollision adds its
    // torque.
    body->constraints = engine::kFreezePosition;
    body->detectCollisions = detectCollisions;
    body->angularDrag = 0.0f;
}

void Item::PutWeaponOnDisplay()
{
    onDisplay = true;
    HoldInPlace(true);
    gameObject().SetTag(lockItemTag);
    IntoWorld();
    SetHighlight(false);
}

void Item::DisplayInWeaponBox()
{
    onDisplay = false;
    onDisplayWeaponBox = true;
    HoldInPlace(false);
    gameObject().SetTag(itemTag);
    IntoWorld();
    SetHighlight(false);
}

void Item::StartSpinWithDelay(float spinDelay)
{
    Invoke(&Item::SpinWithActiveCollision, spinDelay);
}

void Item::SpinWithActiveCollision()
{
    // The highlight depends on canBeTaken, but the tag is set either way, even without a body.
    SetHighlight(canBeTaken);
    gameObject().SetTag(itemTag);
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body)
        return;
    body->detectCollisions = true;
    body->AddTorque(engine::Vector3{0.0f, rotationSpeed, 0.0f}, engine::ForceMode::Impulse);
}

void Item::ToggleInteractable(bool interactable)
{
    // Switching off leaves onDisplay as it was; only switching on clears it.
    if (!interactable) {
        gameObject().SetTag("Untagged");
        return;
    }
    gameObject().SetTag(itemTag);
    onDisplay = false;
    ToggleArmMesh(false);
}

void Item::ToggleArmMesh(bool value)
{
    if (engine::GameObject* arms = armMesh.Get())
        arms->SetActive(value);
}

void Item::UpdateDualWieldStatus()
{
    const Weapon* gun = weapon();
    // Level 2 gives false and level 3 true; without a gun it is false. The flag is stored, so it
    // holds until the next call.
    canBeDualWield = gun && gun->levelIndex >= kFirstDualWieldLevel;
}

void Item::SetHighlight(bool shown)
{
    if (engine::GameObject* highlight = itemHighlight.Get())
        highlight->SetActive(shown);
}

// Held: no gravity, kinematic and without colliders, so the hand carries it and nothing
// meets it; dropped: it falls and can be found.
void Item::SetBodyHeld(bool held)
{
    colliders_.clear(); // kept between calls: a swap in the fight allocates nothing
    gameObject().GetComponents(colliders_);
    for (engine::Collider* collider : colliders_)
        collider->SetEnabled(!held);
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body)
        return;
    body->useGravity = !held;
    body->isKinematic = held;
    body->detectCollisions = !held;
    // Cleared both ways, so that a freeze from HoldInPlace does not outlast a pickup or a drop.
    body->constraints = engine::kFreezeNone;
    body->angularDrag = held ? 0.0f : defaultDrag_;
}

} // namespace slowfire

#include "weapons/Item.h"

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/Weapon.h"

#include <vector>

namespace slowfire {

namespace {
constexpr int kFirstDualWieldLevel = 3;
}

void Item::Awake()
{
    if (!weaponScript)
        weaponScript = GetComponent<Weapon>();
    UpdateDualWieldStatus();
}

void Item::Start()
{
    UpdateDualWieldStatus();
    if (onDisplay) {
        DropWeapon(true, false);
        gameObject().SetTag(lockItemTag);
        SetHighlight(false);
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

// Thrown or spawned, the gun falls from where it is: no throw impulse.
void Item::DropWeapon(bool /*spawned*/, bool destroyAfter)
{
    if (destroyAfter) {
        world().Destroy(&gameObject());
        return;
    }
    OnGround = true;
    SetBodyHeld(false);
    gameObject().SetTag(itemTag);
    if (Weapon* gun = weapon()) {
        gun->ChangeWeapon();
        gun->SetEnabled(false);
    }
    transform().SetParent(nullptr, true);
    ToggleArmMesh(false);
    SetHighlight(true);
}

void Item::ToggleArmMesh(bool value)
{
    if (engine::GameObject* arms = armMesh.Get())
        arms->SetActive(value);
}

void Item::UpdateDualWieldStatus()
{
    const Weapon* gun = weapon();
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
    std::vector<engine::Collider*> colliders;
    gameObject().GetComponents(colliders);
    for (engine::Collider* collider : colliders)
        collider->SetEnabled(!held);
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body)
        return;
    body->useGravity = !held;
    body->isKinematic = held;
    body->detectCollisions = !held;
}

} // namespace slowfire

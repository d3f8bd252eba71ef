#pragma once
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "time/GunItem.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
}

namespace slowfire {

class Weapon;

// A gun as a thing in the world: held in a hand, dropped, or shown on a display stand as a
// locked gun.
class Item : public GunItem {
public:
    int weaponID = 0;                         // loadout, upgrades, shops
    engine::Handle<Weapon> weaponScript;      // the gun on this object; found when empty
    engine::Vector3 localPosition;            // in the weapon holder when held
    engine::Quaternion currentRotation = engine::Quaternion::identity(); // when held
    bool OnGround = false;                    // lies in the world
    std::string playerTag = "Player";
    std::string itemTag = "Item";
    std::string lockItemTag = "LockItem";
    engine::Handle<engine::GameObject> armMesh;       // the arms shown while held
    engine::Handle<engine::GameObject> itemHighlight; // shown while collectable; optional
    bool onDisplay = false;   // on a display stand
    bool onDisplayWeaponBox = false; // in a weapon box
    float rotationSpeed = 0.0f;      // spin torque about the vertical axis once revealed
    float dropPower = 5.0f;          // impulse when the player throws it away
    bool canBeTaken = false;  // a displayed gun may be picked up
    bool canBeDualWield = false; // computed: the gun's level is above 2
    int levelCountToUnlock = 0;  // levels still needed (headquarters display)
    engine::Handle<engine::GameObject> objectReference; // the object standing for this item in a loadout

    void Awake() override;
    // Lying in the level or on a display stand, it starts out of any hand.
    void Start() override;

    // Into the hand: parented to 'weaponHolder' at the held pose, gun enabled, arms shown.
    void AddWeapon(engine::Transform& weaponHolder);
    // Out of the hand into the world, or destroyed. 'spawned' is false when the player throws it.
    void DropWeapon(bool spawned, bool destroyAfter);
    // On a display stand: held in place, locked (tagged lockItemTag), no highlight.
    void PutWeaponOnDisplay();
    // In a weapon box: held in place, touching nothing, tagged itemTag.
    void DisplayInWeaponBox();
    // After 'spinDelay' scaled seconds the gun spins, touchable again and takeable.
    void StartSpinWithDelay(float spinDelay);
    // Off: tagged "Untagged", nothing picks it up; on: collectable again, arms hidden.
    void ToggleInteractable(bool interactable);
    bool CheckOnDisplay() const { return onDisplay; }
    bool CheckCanBeTake() const { return canBeTaken; }
    bool CheckCanBeDualWield() const { return canBeDualWield; }
    void ToggleArmMesh(bool value);
    void UpdateDualWieldStatus();

    bool onGround() const override { return OnGround; }
    Weapon* weapon() const { return weaponScript.Get(); }

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponID", weaponID);
        v.Field("weaponScript", weaponScript);
        v.Field("localPosition", localPosition);
        v.Field("OnGround", OnGround);
        v.Field("armMesh", armMesh);
        v.Field("itemHighlight", itemHighlight);
        v.Field("onDisplay", onDisplay);
        v.Field("onDisplayWeaponBox", onDisplayWeaponBox);
        v.Field("rotationSpeed", rotationSpeed);
        v.Field("dropPower", dropPower);
        v.Field("canBeTaken", canBeTaken);
        v.Field("levelCountToUnlock", levelCountToUnlock);
    }

private:
    void SetHighlight(bool shown);
    void SetBodyHeld(bool held);
    void IntoWorld();
    void Throw();
    void HoldInPlace(bool detectCollisions);
    void SpinWithActiveCollision();

    float defaultDrag_ = 0.05f; // the body's angular drag, read at creation
    std::vector<engine::Collider*> colliders_; // reused by SetBodyHeld
};

} // namespace slowfire

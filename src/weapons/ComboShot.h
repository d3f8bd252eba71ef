#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <string>

namespace engine {
class Animator;
class AudioSource;
class GameObject;
}

namespace slowfire {

class Item;
class ObjectPooler;

// What the combo shots of a gun share: the shot they fire when the gun's own timing
// challenge succeeds (straight from the muzzle, with its own damage and velocity, no cost,
// no wear, no weapon events), its sound, recoil and animation. Only the held gun's shots fire.
class ComboShot : public engine::Component {
public:
    engine::Handle<Item> itemStatus;
    float damage = 0.0f;
    float bulletVelocity = 0.0f;
    float gravityModifier = 0.0f;
    float forceMultiplier = 0.0f;
    float projectileSize = 1.0f;
    float range = 50.0f; // set on every shot, as the gun's bullets share the pool
    engine::Handle<engine::GameObject> firePoint;
    std::string fireSoundName;
    engine::Handle<engine::AudioSource> fireSoundSource;
    engine::Handle<ObjectPooler> objectPool;
    int bulletIndex = 0;
    float recoilFOVAmount = 0.0f;
    engine::Handle<engine::Animator> animator;
    float verticalRecoilAmount = 2.0f;
    float recoilRecoverySpeed = 10.0f;
    float defaultFov = 92.0f;
    std::string fireAnimation = "Fire";
    bool isCurrentWeapon = false;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateStatus();
    virtual void Shoot() = 0;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("itemStatus", itemStatus);
        v.Field("damage", damage);
        v.Field("bulletVelocity", bulletVelocity);
        v.Field("gravityModifier", gravityModifier);
        v.Field("forceMultiplier", forceMultiplier);
        v.Field("projectileSize", projectileSize);
        v.Field("range", range);
        v.Field("firePoint", firePoint);
        v.Field("fireSoundName", fireSoundName);
        v.Field("fireSoundSource", fireSoundSource);
        v.Field("objectPool", objectPool);
        v.Field("bulletIndex", bulletIndex);
        v.Field("recoilFOVAmount", recoilFOVAmount);
        v.Field("animator", animator);
        v.Field("verticalRecoilAmount", verticalRecoilAmount);
        v.Field("recoilRecoverySpeed", recoilRecoverySpeed);
        v.Field("defaultFov", defaultFov);
        v.Field("fireAnimation", fireAnimation);
    }

protected:
    // One shot's sound, recoil and animation, and its bullet (none when the pool has none free).
    void FireOne();

private:
    void ShootOnOwnSuccess(const engine::GameObject& gun);

    engine::Subscriptions subs_{*this};
};

} // namespace slowfire

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine {
class ParticleEffect;
}

namespace slowfire {

class Item;
class SaveTemplate;
class Weapon;

// Gives a gun the upgrade level bought for it, from the save record's upgrade table, on its
// first frame and whenever an upgrade is bought.
class WeaponUpdater : public engine::Component {
public:
    SaveTemplate* playerSave = nullptr;
    engine::Handle<Weapon> currentWeapon;
    engine::Handle<Item> currentItem;
    engine::Handle<engine::ParticleEffect> highlight; // the gun's highlight; its colour does not follow the level

    void Start() override;

    // A saved level outside the gun's levels is clamped to them, with a log line.
    void UpdateWeaponLevel();

    engine::Event<int> OnUpdate; // the level given

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("currentWeapon", currentWeapon);
        v.Field("currentItem", currentItem);
        v.Field("highlight", highlight);
    }
};

} // namespace slowfire

#pragma once
#include "core/SingleInstance.h"
#include "platform/core/Handle.h"

namespace engine {
class Image;
}

namespace slowfire {

// The HUD icon that shows the player owns the bullet-stop ability.
class AbilityManager : public SingleInstance<AbilityManager> {
public:
    engine::Handle<engine::Image> abilityIcon;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("abilityIcon", abilityIcon);
    }

    void EnableAbility() { ShowIcon(true); }
    void DisableAbility() { ShowIcon(false); }

private:
    void ShowIcon(bool shown);
};

} // namespace slowfire

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <vector>

namespace engine {
class Material;
class Renderer;
}

namespace slowfire {

class WeaponUpdater;

// The camouflage of an upgraded gun: at level 3 its camouflage parts turn silver, at level 4
// golden, as soon as its updater gives it the level; other levels leave them as they are.
class WeaponCamo : public engine::Component {
public:
    engine::Handle<WeaponUpdater> weaponUpdater;
    std::vector<engine::Handle<engine::Renderer>> camoPart;
    engine::Material* silverCamo = nullptr;
    engine::Material* goldenCamo = nullptr;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponUpdater", weaponUpdater);
        v.Field("camoPart", camoPart);
        v.Field("silverCamo", silverCamo);
        v.Field("goldenCamo", goldenCamo);
    }

    void OnEnable() override;

private:
    void ApplyCamo(int level);

    engine::Subscriptions subs_{*this};
};

} // namespace slowfire

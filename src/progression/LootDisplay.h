#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
}

namespace slowfire {

class Item;

// A display stand that unveils its gun: the gun shows, the stand plays its unlock animation
// and after spinDelay the gun spins, takeable.
class LootDisplay : public engine::Component {
public:
    engine::Handle<engine::GameObject> weaponToDisplay;
    std::string unlockAnimationName = "Unlock";
    engine::Handle<Item> item;
    engine::Handle<engine::Animator> animator;
    float spinDelay = 2.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weaponToDisplay", weaponToDisplay);
        v.Field("unlockAnimationName", unlockAnimationName);
        v.Field("item", item);
        v.Field("animator", animator);
        v.Field("spinDelay", spinDelay);
    }

    void PlayAnimAtion();
};

} // namespace slowfire

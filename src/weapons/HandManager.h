#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

// Places the player's gun-holding hands for one gun or two: with one gun the first hand
// stands at the third location; with two, each hand at the location of its index. Also
// takes the one-gun pose on its first frame.
class HandManager : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> locations; // akimbo first, akimbo second, one gun
    std::vector<engine::Handle<engine::GameObject>> hands;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("locations", locations);
        v.Field("hands", hands);
    }

    void Start() override { SwitchToNormal(); }

    void SwitchToAkimbo();
    void SwitchToNormal();

private:
    // Hand 'hand' to the position of location 'location'; a missing one is logged.
    void Place(size_t hand, size_t location);
};

} // namespace slowfire

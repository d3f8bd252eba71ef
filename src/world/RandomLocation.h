#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace slowfire {

// Puts a station at one of several places, chosen at random when it is created.
class RandomLocation : public engine::Component {
public:
    engine::Handle<engine::GameObject> station;
    std::vector<engine::Handle<engine::GameObject>> locations;

    void Awake() override;

    // Logged, and nothing moves, when there is no station or no place to choose from.
    void ChooseRandomLocation();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("station", station);
        v.Field("locations", locations);
    }
};

} // namespace slowfire

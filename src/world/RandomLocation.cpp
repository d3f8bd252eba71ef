/*
 * Moves the station to the position and rotation of a randomly picked place, once in Awake and
 * again whenever ChooseRandomLocation is called.
 */
#include "world/RandomLocation.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace slowfire {

void RandomLocation::Awake()
{
    ChooseRandomLocation();
}

void RandomLocation::ChooseRandomLocation()
{
    engine::GameObject* moved = station.Get();
    if (!moved || locations.empty()) {
        engine::Debug::LogWarning("RandomLocation '" + gameObject().name() + "': no station or no locations");
        return;
    }
    // The pick is used as an index, so Range must leave out its upper bound: three places give 0,
    // 1 or 2.
    const int pick = world().random.Range(0, static_cast<int>(locations.size()));
    const engine::GameObject* place = locations[static_cast<size_t>(pick)].Get();
    if (!place) {
        engine::Debug::LogWarning("RandomLocation '" + gameObject().name() + "': the chosen location is gone");
        return;
    }
    moved->transform().SetPositionAndRotation(place->transform().position(), place->transform().rotation());
}

} // namespace slowfire

/*
 * Moves the hand objects between their marked places for one gun or two. Both switches go through
 * Place, which checks the two indexes and handles, so a short list or an empty entry costs a
 * warning and leaves that hand where it was.
 */
#include "weapons/HandManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <string>

namespace slowfire {

namespace {

constexpr size_t kOneGunLocation = 2;

} // namespace

void HandManager::SwitchToAkimbo()
{
    for (size_t i = 0; i < hands.size(); ++i)
        Place(i, i);
}

void HandManager::SwitchToNormal()
{
    Place(0, kOneGunLocation);
}

void HandManager::Place(size_t hand, size_t location)
{
    engine::GameObject* from = hand < hands.size() ? hands[hand].Get() : nullptr;
    const engine::GameObject* to = location < locations.size() ? locations[location].Get() : nullptr;
    if (!from || !to) {
        engine::Debug::LogWarning("HandManager '" + gameObject().name() + "': no hand " + std::to_string(hand) +
                                  " or location " + std::to_string(location) + " to place it at");
        return;
    }
    // Only the position is copied; the hand keeps its own rotation.
    from->transform().SetPosition(to->transform().position());
}

} // namespace slowfire

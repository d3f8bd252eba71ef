#pragma once
#include "platform/core/Asset.h"
#include "records/LoadoutSlot.h"

#include <vector>

namespace slowfire {

// The guns the player carries, starting gun first (shared asset, filled in play by the
// weapon manager).
class PlayerLoadout final : public engine::Asset {
public:
    std::vector<LoadoutSlot> loadout;

    std::vector<LoadoutSlot>& Loadout() { return loadout; }

    template <class Visitor>
    void Reflect(Visitor&)
    {
    }
};

} // namespace slowfire

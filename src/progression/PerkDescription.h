#pragma once
#include "platform/core/Asset.h"

#include <string>

namespace slowfire {

// One perk as the perk screen offers it (shared asset).
class PerkDescription final : public engine::Asset {
public:
    std::string title;
    std::string description;
    int perkID = 0; // a PlayerPerks::PerkType value

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("title", title);
        v.Field("description", description);
        v.Field("perkID", perkID);
    }
};

} // namespace slowfire

#pragma once
#include "platform/core/SpriteRef.h"

namespace engine {
struct Template;
}

namespace slowfire {

// One gun of the loot catalogue: its template and the icon the unlock displays show (read
// here, since a template is not built before it drops).
struct LootCatalogueEntry {
    const engine::Template* weapon = nullptr;
    engine::SpriteRef weaponIcon;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("weapon", weapon);
        v.Field("weaponIcon", weaponIcon);
    }
};

} // namespace slowfire

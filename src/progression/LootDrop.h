#pragma once
#include "platform/core/Component.h"
#include "progression/LootTable.h"

#include <vector>

namespace slowfire {

// Scatters a roll of its loot table from the collectible pool round itself, within radius
// (in front only with OnlyForward), each pickup turned a random way about its up axis.
class LootDrop : public engine::Component {
public:
    bool OnlyForward = false;
    LootTable* sentinelLootTable = nullptr;
    float radius = 1.0f;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("OnlyForward", OnlyForward);
        v.Field("sentinelLootTable", sentinelLootTable);
        v.Field("radius", radius);
    }

    void Awake() override;

    void DropLoot();

private:
    void Place(engine::GameObject& pickup);

    std::vector<Loot> taken_; // kept between drops
};

} // namespace slowfire

#pragma once
#include "platform/core/Asset.h"

#include <vector>

namespace engine {
class Random;
}

namespace slowfire {

// One kind of drop: which collectible, how likely (percent) and how many.
struct Loot {
    int itemIndex = 0; // entry of the collectible pool
    float chance = 0.0f;
    int minQuantity = 1;
    int maxQuantity = 1; // exclusive, unless equal to minQuantity
    int Quantity = 0;    // drawn per roll

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("itemIndex", itemIndex);
        v.Field("chance", chance);
        v.Field("minQuantity", minQuantity);
        v.Field("maxQuantity", maxQuantity);
    }
};

// What a chest or an enemy drops (shared asset). One roll serves every entry: an entry is
// taken when its chance is at least the roll, so a likelier entry comes whenever a rarer one does.
class LootTable final : public engine::Asset {
public:
    std::vector<Loot> loots;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("loots", loots);
    }

    // The entries the roll takes, each with its quantity drawn, into 'taken' (reused).
    void GetLoot(engine::Random& random, std::vector<Loot>& taken) const;
    // The taken entries for a given roll in [0, 100].
    void GetLoot(float roll, engine::Random& random, std::vector<Loot>& taken) const;
    static int RandomQuantity(const Loot& loot, engine::Random& random);
};

} // namespace slowfire

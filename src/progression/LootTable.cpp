/*
 * One percentage roll is compared with each entry's chance, and the entries that pass are copied
 * into the caller's vector with a freshly drawn quantity.
 */
#include "progression/LootTable.h"

#include "platform/math/Random.h"

namespace slowfire {

void LootTable::GetLoot(engine::Random& random, std::vector<Loot>& taken) const
{
    GetLoot(random.Range(0.0f, 100.0f), random, taken);
}

void LootTable::GetLoot(float roll, engine::Random& random, std::vector<Loot>& taken) const
{
    taken.clear();
    for (const Loot& loot : loots) {
        // A roll of 30 skips a chance of 10 but takes 30 and 80.
        if (loot.chance < roll)
            continue;
        taken.push_back(loot);
        taken.back().Quantity = RandomQuantity(loot, random);
    }
}

int LootTable::RandomQuantity(const Loot& loot, engine::Random& random)
{
    return random.Range(loot.minQuantity, loot.maxQuantity);
}

} // namespace slowfire

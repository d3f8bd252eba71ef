#pragma once
#include "weapons/Projectile.h"

#include <cstdint>

namespace bench {

// Counts the hits the bullets report, for as long as it lives.
struct HitTally {
    HitTally() { slowfire::Projectile::OnHitInfo.Add(this, &HitTally::OnHit); }
    ~HitTally() { slowfire::Projectile::OnHitInfo.RemoveAll(this); }
    HitTally(const HitTally&) = delete;
    HitTally& operator=(const HitTally&) = delete;
    void OnHit(int, engine::GameObject*) { ++hits; }
    int64_t hits = 0;
};

} // namespace bench

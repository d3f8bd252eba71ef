#pragma once
#include "weapons/Projectile.h"

#include <array>

namespace slowfire {

// A bullet that passes through what it strikes, damaging each health object once (heads
// count unrounded double) and breaking props, until piercingPower things are struck; a
// shield stops it at once. It reports no hits, so it feeds neither hit-location combos nor
// miss markers, and a flight that struck anything is no miss.
class PiercingProjectile : public Projectile {
public:
    int piercingPower = 3; // things struck before it stops
    int pierceCount = 0;

    void OnEnable() override;
    void Update() override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        Projectile::Reflect(v);
        v.Field("piercingPower", piercingPower);
    }

protected:
    bool CastSubStep(const engine::Vector3& origin, const engine::Vector3& travel, float length,
                     const engine::QueryFilter& filter) override;
    bool HitAnything() const override { return hasHit || pierceCount > 0; }

private:
    // One thing struck: true when the flight ends there.
    bool Pierce(const engine::RaycastHit& hit);
    void Strike(HealthObject& target, const engine::RaycastHit& hit);
    void Stop();
    bool StruckBefore(engine::ObjectId id) const;

    // What this flight struck (health objects, or colliders without health), each once.
    static constexpr int kMaxStruck = 16;
    std::array<engine::ObjectId, kMaxStruck> struck_{};
    int struckCount_ = 0;
};

} // namespace slowfire

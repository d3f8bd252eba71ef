#pragma once

namespace slowfire {

// The scatter of a gun's shots, in degrees: it starts at the resting spread, grows with each
// shot and recovers by a fixed step per frame (not per second) while the gun does not fire,
// always kept within [currentMinSpread, maxSpreadAngle]. In automatic fire it also holds the
// recoil pause (controlRecoilAuto) that the fire decision reads: automatic fire stops from the
// moment the spread reaches its maximum until it is back at its resting value.
class WeaponSpread {
public:
    // A fresh spread at each enabling: resting at 'minSpreadAngle', growing by 'growthPerShot'
    // and recovering by 'recoveryPerFrame' (negative).
    void Reset(float minSpreadAngle, float growthPerShot, float recoveryPerFrame);
    // The configured maximum, which the akimbo SMG spread widens and restores.
    void SetDefaultMaxSpread(float maxSpreadAngle) { defaultMaxSpread_ = maxSpreadAngle; }
    // The lower clamp (a perk halves it, low durability raises it).
    void SetCurrentMinSpread(float minSpread) { currentMinSpread_ = minSpread; }
    void SetGrowth(float growthPerShot) { spreadAngleAmmount_ = growthPerShot; }

    // One shot: the growth times 'factor'.
    void Grow(float factor, float maxSpreadAngle);
    // The frame's recovery (after the trigger): true when a recovery step ran. 'divisor'
    // slows the step (an akimbo pair recovers at a third of the rate).
    bool Recover(bool autoFire, bool isFiring, float minSpreadAngle, float maxSpreadAngle, float divisor);

    float CurSpreadAngle() const { return curSpreadAngle_; }
    float CurrentMinSpread() const { return currentMinSpread_; }
    float SpreadAngleAmmount() const { return spreadAngleAmmount_; }
    float SpreadAngleDecreaseAmmount() const { return spreadAngleDecreaseAmmount_; }
    float DefaultMaxSpread() const { return defaultMaxSpread_; }
    bool ControlRecoilAuto() const { return controlRecoilAuto_; }

private:
    void RecoveryStep(float maxSpreadAngle, float divisor);
    void Clamp(float maxSpreadAngle);

    float curSpreadAngle_ = 0.0f;
    float currentMinSpread_ = 0.0f;
    float spreadAngleAmmount_ = 0.0f;         // added per shot
    float spreadAngleDecreaseAmmount_ = 0.0f; // added per recovering frame; negative
    float defaultMaxSpread_ = 0.0f;
    bool controlRecoilAuto_ = false;
};

} // namespace slowfire

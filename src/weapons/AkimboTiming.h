#pragma once
#include <algorithm>

namespace slowfire {

// A gun's role in the hands (akimboIndex: 0 alone, 1 the main gun of an akimbo pair, 2 its
// second gun) and its shot timers, in scaled seconds. Timers may go below 0, so a fire
// period added to them keeps the average rate over uneven frames; the second gun opens each
// burst half a fire period late.
class AkimboTiming {
public:
    static constexpr int kAlone = 0;
    static constexpr int kMainGun = 1;
    static constexpr int kSecondGun = 2;

    void SetAkimboIndex(int index) { akimboIndex_ = index; }
    // The shot timer, if above 0, runs down by 'shootDelta', the offset timer by 'akimboDelta'.
    void CountDown(float shootDelta, float akimboDelta);
    // The second gun's offset, with the trigger down and the gun free to fire: the first frame
    // of a burst adds half of 'period' to its offset timer. True once the offset has run out.
    bool SecondGunReady(float period);
    bool ShotDue() const { return shootTime_ <= 0.0f; }
    void ScheduleNextShot(float period) { shootTime_ += period; }
    void KeepFiring() { isFiring_ = true; }
    void StopFiring() { isFiring_ = false; }

    int AkimboIndex() const { return akimboIndex_; }
    bool IsSecondGun() const { return akimboIndex_ == kSecondGun; }
    bool IsPaired() const { return akimboIndex_ >= kMainGun; }
    // The HUD slot of the gun's crosshair, magazine, cost and durability: 0 main, 1 second.
    int HudSlot() const { return std::max(akimboIndex_ - 1, 0); }
    float ShootTime() const { return shootTime_; }
    float AkimboShootTime() const { return akimboShootTime_; }
    bool IsFiring() const { return isFiring_; }

private:
    int akimboIndex_ = kAlone;
    float shootTime_ = 0.0f;       // time left before the next shot
    float akimboShootTime_ = 0.0f; // the second gun's offset
    bool isFiring_ = false;        // in a firing sequence
};

} // namespace slowfire

#pragma once

namespace slowfire {

// The wear of a gun: one point per shot from its defaultDurabilty (0: it never wears). It
// turns low at a quarter and is spent at zero, each stage entered once per gun; from spent
// until its drop the player may not switch away from it (canSwap). A gun never recovers.
class WeaponDurability {
public:
    enum class Stage { Unchanged, Low, Spent }; // what one shot's wear entered

    // On the gun's first frame (once per gun).
    void Start(float defaultDurabilty) { currentDurabilty_ = defaultDurabilty; }
    // One shot's point. A gun spent before it ever was low can still turn low afterwards.
    Stage Wear(float defaultDurabilty);
    // The spent gun goes: switching is allowed again.
    void AllowSwap() { canSwap_ = true; }

    float CurrentDurabilty() const { return currentDurabilty_; }
    bool IsLowDurabilty() const { return isLowDurabilty_; }
    bool IsNoDurabilty() const { return isNoDurabilty_; }
    bool CanSwap() const { return canSwap_; }

private:
    float currentDurabilty_ = 0.0f;
    bool isLowDurabilty_ = false;
    bool isNoDurabilty_ = false;
    bool canSwap_ = true;
};

} // namespace slowfire

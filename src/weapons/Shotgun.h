#pragma once
#include "weapons/Weapon.h"

namespace slowfire {

// A gun whose shot is numberPellets bullets, each turned at random within the spread about
// the muzzle's own axes, for one cost and one point of wear; it reloads its special
// magazine shell by shell (reloadShellCount an animation event), replaying the reload clip
// from reloadAnimationReplayIndex until the magazine is full. The BetterShells perk adds
// betterShellModifier pellets to every shotgun, those taken up later too.
class Shotgun : public Weapon {
public:
    int numberPellets = 12;
    int betterShellModifier = 3;
    int reloadShellCount = 1;
    bool ejectAll = false; // a reload first throws out what is left
    float reloadAnimationReplayIndex = 0.4f; // normalised time the clip replays from

    int NumberPellets() const { return numberPellets; }

    void Awake() override;
    void OnEnable() override;
    void PreLoad() override;
    void Reload() override;
    void Shoot() override;
    void UpdatePerkEffectOnWeapon(PerkType perkUnlocked) override;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        Weapon::Reflect(v);
        v.Field("numberPellets", numberPellets);
        v.Field("betterShellModifier", betterShellModifier);
        v.Field("reloadShellCount", reloadShellCount);
        v.Field("ejectAll", ejectAll);
        v.Field("reloadAnimationReplayIndex", reloadAnimationReplayIndex);
    }

private:
    engine::Quaternion PelletRotation() const;
    void ReplayReloadClip();

    int defaultPelletCount_ = 12; // numberPellets as configured
};

} // namespace slowfire

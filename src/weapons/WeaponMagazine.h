#pragma once

namespace slowfire {

// A gun's special magazine, which only a manual reload fills. Its states (isReloading,
// SpecialMagIn, bulletInMag): normal (false, false, 0); reloading (true, true, 0) once a
// manual reload is accepted; loaded (false, true, > 0) when the reload clip ends in slow
// motion; armed-empty (false, true, 0) when it ends outside slow motion. The last bullet
// fired, or a switch away, brings it back to normal.
class WeaponMagazine {
public:
    // At each enabling: no bullets left.
    void Empty() { bulletInMag_ = 0; }
    void StartReload();
    // The reload clip's end: the magazine is filled with 'magSize' bullets only in slow motion.
    void FinishReload(bool inSlowMotion, int magSize);
    void StopReloading() { isReloading_ = false; }
    // One shell-by-shell reload event: 'shells' go in, never past 'magSize' (with 'ejectAll'
    // the rest is thrown out first, at the reload's first event only, or it would never fill).
    // True once the magazine is full, which ends the reload.
    bool InsertShells(int shells, int magSize, bool ejectAll);
    // A shot takes a bullet if any is left. True when it took the last one of the special
    // magazine, which is then over.
    bool UseBullet();
    // Dropped on a switch away: empty and no longer special.
    void EndSpecialMagazine();
    // The tutorial's unload: one bullet, no reload running.
    void LoadOneBullet();

    int BulletInMag() const { return bulletInMag_; }
    bool IsReloading() const { return isReloading_; }
    bool SpecialMagIn() const { return specialMagIn_; }

private:
    int bulletInMag_ = 0;
    bool isReloading_ = false; // the reload clip runs
    bool specialMagIn_ = false;
    bool firstShell_ = false; // no shell of the running reload went in yet
};

} // namespace slowfire

#pragma once
#include "support/rig/GunRig.h"

#include <functional>
#include <string_view>

namespace engine {
class Camera;
class ContentLibrary;
class GameObject;
class World;
}

namespace slowfire {
class AimAtCrosshair;
class AutoAimCrosshair;
class CrosshairController;
class FPCameraController;
class SphereTargetDetection;
class Weapon;
}

namespace aiming_tests {

// The game's player rig (its template in content/) standing on a floor, completed with what a
// fight needs: the weapon holder with an aiming hand holding one gun of the gun rig (real
// bullets that pass the player), the ammunition reserve, target detection and the HUD's
// auto-aim and spread crosshairs.
// Automatic fire is on and the lock-on turns at 100 degrees a second. The guns do not pitch
// the view when they fire: the rig's camera kick would turn the narrow-coned hands off their
// targets between shots, which is not what these tests look at.
class TestPlayer {
public:
    // 'configure' runs on the gun before it wakes.
    TestPlayer(engine::World& world, const engine::ContentLibrary& content,
               const std::function<void(slowfire::Weapon&)>& configure = {});

    // Takes up a second gun in a second hand and pairs the two as the inventory does.
    void GoAkimbo();

    engine::World& world;
    testing_support::GunAssets assets; // the gun's level, perks and bullets; the auto-aim efficiency
    testing_support::GunRig rig;

    engine::Camera* camera = nullptr;
    slowfire::FPCameraController* look = nullptr;
    slowfire::AimAtCrosshair* hand = nullptr;
    slowfire::Weapon* gun = nullptr;
    slowfire::AimAtCrosshair* secondHand = nullptr;
    slowfire::Weapon* secondGun = nullptr;
    slowfire::SphereTargetDetection* detection = nullptr;
    slowfire::AutoAimCrosshair* autoAim = nullptr;
    slowfire::CrosshairController* spreadCrosshair = nullptr;
    slowfire::CrosshairController* secondSpreadCrosshair = nullptr;

private:
    // A hand under the weapon holder holding a gun with its own bullets.
    slowfire::Weapon* AddHandWithGun(std::string_view name, slowfire::AimAtCrosshair*& handOut,
                                     const testing_support::ConfigureGun& configure = {});

    engine::GameObject* holder_ = nullptr;
};

} // namespace aiming_tests

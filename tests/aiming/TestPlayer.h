#pragma once
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/core/Template.h"
#include "progression/PlayerPerks.h"
#include "weapons/WeaponLevelStats.h"

#include <functional>

namespace engine {
class Camera;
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

// The player rig of the game standing on a floor, completed with what a fight needs: a
// camera on the look rig, the weapon holder with an aiming hand holding one gun with real
// bullets, the ammunition reserve, target detection and the HUD's auto-aim and spread
// crosshairs. Automatic fire is on and the lock-on turns at 100 degrees a second.
class TestPlayer {
public:
    // 'configure' runs on the gun before it wakes.
    TestPlayer(engine::World& world, const std::function<void(slowfire::Weapon&)>& configure = {});

    engine::World& world;
    slowfire::IntVariable aimControl;
    slowfire::IntVariable fireControl;
    slowfire::IntVariable controlType;
    slowfire::IntVariable characterState;
    slowfire::FloatVariable autoAimEfficiency;
    slowfire::WeaponLevelStats level;
    slowfire::PlayerPerks perks;
    engine::Template bulletTemplate;

    engine::Camera* camera = nullptr;
    slowfire::FPCameraController* look = nullptr;
    slowfire::AimAtCrosshair* hand = nullptr;
    slowfire::Weapon* gun = nullptr;
    slowfire::SphereTargetDetection* detection = nullptr;
    slowfire::AutoAimCrosshair* autoAim = nullptr;
    slowfire::CrosshairController* spreadCrosshair = nullptr;
};

} // namespace aiming_tests

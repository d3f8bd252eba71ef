/*
 * Adds the aiming components to the registry and gives some of them named operations. Each
 * Operation call ties a text name to a member function and chains on the AddComponent call before
 * it, so it belongs to that component alone.
 */
#include "aiming/AimingTypes.h"

#include "aiming/AimAtCrosshair.h"
#include "aiming/AutoAimCrosshair.h"
#include "aiming/CrosshairAnimationController.h"
#include "aiming/CrosshairController.h"
#include "aiming/CrosshairManager.h"
#include "aiming/EnemyAimingPointDetection.h"
#include "aiming/IncomingDamageArrow.h"
#include "aiming/IncomingDamageIndicator.h"
#include "aiming/SphereTargetDetection.h"
#include "aiming/ThreatIndicator.h"
#include "aiming/UpdateAutoCrosshairSize.h"
#include "core/FloatVariable.h"
#include "core/ObjectPooler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace slowfire {

void RegisterAimingTypes(engine::TypeRegistry& types)
{
    // The names are plain strings: renaming a method in C++ does not change them, and changing a
    // string changes the name that gets registered.
    types.AddComponent<SphereTargetDetection>()
        .Operation("EnableDoubleTap", &SphereTargetDetection::EnableDoubleTap)
        .Operation("DisableDoubleTap", &SphereTargetDetection::DisableDoubleTap)
        .Operation("DisengageLockOn", &SphereTargetDetection::DisengageLockOn)
        .Operation("ReEngage", &SphereTargetDetection::ReEngage)
        .Operation("SetDisengage", &SphereTargetDetection::SetDisengage);
    types.AddComponent<EnemyAimingPointDetection>();
    // SetSpread adds its value to the crosshair's size instead of setting it, so calling it twice
    // widens twice.
    types.AddComponent<AutoAimCrosshair>().Operation("SetSpread", &AutoAimCrosshair::SetSpread);
    types.AddComponent<UpdateAutoCrosshairSize>().Operation("UpdateSize", &UpdateAutoCrosshairSize::UpdateSize);
    types.AddComponent<CrosshairAnimationController>();
    // Needs no operations here: AutoAimCrosshair calls its Aim and TargetInFieldOfAction directly.
    types.AddComponent<AimAtCrosshair>();
    // The name SetSpread is used again, this time bound to CrosshairController's own method.
    types.AddComponent<CrosshairController>()
        .Operation("SetSpread", &CrosshairController::SetSpread)
        .Operation("ResetCrosshair", &CrosshairController::ResetCrosshair);
    types.AddComponent<CrosshairManager>();
    types.AddComponent<ThreatIndicator>();
    types.AddComponent<IncomingDamageIndicator>();
    types.AddComponent<IncomingDamageArrow>();
}

} // namespace slowfire

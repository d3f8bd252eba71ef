#include "world/Target.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "world/TargetExplosion.h"

namespace slowfire {

void Target::Death()
{
    Burst();
    world().Destroy(&gameObject());
}

void Target::Burst()
{
    if (!shatterVersion) {
        engine::Debug::LogWarning("Target '" + gameObject().name() + "': no shatter version");
        return;
    }
    engine::GameObject* broken =
        world().Instantiate(*shatterVersion, transform().position(), engine::Quaternion::identity());
    TargetExplosion* explosion = broken ? broken->GetComponent<TargetExplosion>() : nullptr;
    if (!explosion) {
        engine::Debug::LogWarning("Target '" + gameObject().name() + "': the shatter version has no TargetExplosion");
        return;
    }
    explosion->Explode();
}

} // namespace slowfire

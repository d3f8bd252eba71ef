#include "world/Target.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "world/TargetExplosion.h"

namespace slowfire {

void Target::Awake()
{
    if (shatterVersion)
        broken_ = BuildBrokenVersion();
}

// Inactive and prepared, waiting for the burst.
engine::GameObject* Target::BuildBrokenVersion()
{
    engine::World& w = world();
    w.BeginBuild();
    engine::GameObject* broken = w.Instantiate(*shatterVersion);
    if (broken)
        broken->SetActive(false);
    w.EndBuild();
    if (broken)
        w.Prepare(*broken);
    return broken;
}

// A target that goes without bursting takes its unused broken version with it.
void Target::OnDestroy()
{
    if (engine::GameObject* broken = broken_.Get())
        world().Destroy(broken);
}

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
    // One given after creation is built now.
    engine::GameObject* broken = broken_ ? broken_.Get() : BuildBrokenVersion();
    broken_ = {};
    if (broken) {
        broken->transform().SetPositionAndRotation(transform().position(), engine::Quaternion::identity());
        broken->SetActive(true);
    }
    TargetExplosion* explosion = broken ? broken->GetComponent<TargetExplosion>() : nullptr;
    if (!explosion) {
        engine::Debug::LogWarning("Target '" + gameObject().name() + "': the shatter version has no TargetExplosion");
        return;
    }
    explosion->Explode();
}

} // namespace slowfire

/*
 * Makes the world components known to the type registry, in one function that is handed the
 * registry to fill. AddComponent enters a type, Base links it to its parent type, and Operation
 * gives a method a name by which data can call it. A prop that designer data is to use gets its
 * line here besides its own Reflect.
 */
#include "world/WorldTypes.h"

#include "core/IntVariable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "world/BreakGlassOnCollision.h"
#include "world/DestroyOnEnemyCollision.h"
#include "world/Destructible.h"
#include "world/GlassPane.h"
#include "world/HealthObject.h"
#include "world/PlayerSpawn.h"
#include "world/PooledEffect.h"
#include "world/IgnoreCollision.h"
#include "world/RandomLocation.h"
#include "world/RotateMe.h"
#include "world/Target.h"
#include "world/TargetExplosion.h"
#include "world/TargetSequenceOrder.h"
#include "world/WallHackModifier.h"

namespace slowfire {

void RegisterWorldTypes(engine::TypeRegistry& types)
{
    types.AddComponent<Destructible>();
    types.AddComponent<DestroyOnEnemyCollision>();
    types.AddComponent<BreakGlassOnCollision>();
    types.AddComponent<HealthObject>();
    types.AddComponent<GlassPane>();
    types.AddComponent<TraceableObject>().Base<HealthObject>();
    types.AddComponent<Target>().Base<TraceableObject>();
    types.AddComponent<TargetExplosion>().Operation("Explode", &TargetExplosion::Explode);
    types.AddComponent<TargetSequence>().Operation("ReportProgress", &TargetSequence::ReportProgress);
    // ReportProgress is entered on the base alone. It is virtual, so calling it through that
    // member pointer on a TargetSequenceOrder runs the ordered version.
    types.AddComponent<TargetSequenceOrder>().Base<TargetSequence>();
    types.AddComponent<IgnoreCollision>();
    types.AddComponent<RandomLocation>().Operation("ChooseRandomLocation", &RandomLocation::ChooseRandomLocation);
    types.AddComponent<RotateMe>();
    types.AddComponent<PlayerSpawn>();
    types.AddComponent<PooledEffect>();
    types.AddComponent<WallHackModifier>();
}

} // namespace slowfire

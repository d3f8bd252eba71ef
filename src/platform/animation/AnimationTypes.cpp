/*
 * Makes the controller asset and the two animation components known to the type registry, so that
 * data can refer to them.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/data/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types)
{
    types.AddAsset<AnimatorController>();
    types.AddComponent<Animator>();
    types.AddComponent<ClipPlayer>();
}

} // namespace engine

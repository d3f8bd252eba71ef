/*
 * Fills a type registry with what behaviour trees need: the asset type with its own reader, the
 * component with three operations registered by name, and the Wait task.
 */
#include "platform/behavior/BehaviorTypes.h"

#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/TaskTypes.h"
#include "platform/behavior/Wait.h"
#include "platform/data/TypeRegistry.h"

namespace engine {

void RegisterBehaviorTypes(TypeRegistry& types)
{
    BehaviorTreeAsset::Register(types);
    types.AddComponent<BehaviorTree>()
        .Operation("EnableBehavior", &BehaviorTree::EnableBehavior)
        .Operation("DisableBehavior", &BehaviorTree::DisableBehavior)
        .Operation("Restart", &BehaviorTree::Restart);
    AddTask<Wait>(types);
}

} // namespace engine

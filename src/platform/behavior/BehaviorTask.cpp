/*
 * Forwards a task's accessors to the tree running it, so they work only once Build has set tree_,
 * from OnAwake onwards.
 */
#include "platform/behavior/BehaviorTask.h"

#include "platform/behavior/BehaviorTree.h"
#include "platform/core/World.h"

namespace engine {

GameObject& BehaviorTask::gameObject() const { return tree_->gameObject(); }
Transform& BehaviorTask::transform() const { return tree_->transform(); }
World& BehaviorTask::world() const { return tree_->world(); }
const Time& BehaviorTask::time() const { return tree_->time(); }

} // namespace engine

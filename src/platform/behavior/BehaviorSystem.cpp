#include "platform/behavior/BehaviorSystem.h"

#include "platform/behavior/BehaviorTree.h"
#include "platform/core/World.h"

#include <algorithm>

namespace engine {

BehaviorSystem& BehaviorSystem::Ensure(World& world)
{
    if (BehaviorSystem* system = world.GetSystem<BehaviorSystem>())
        return *system;
    return world.AddSystem<BehaviorSystem>();
}

void BehaviorSystem::Add(BehaviorTree& tree) { trees_.push_back(&tree); }

void BehaviorSystem::Remove(BehaviorTree& tree)
{
    const auto found = std::find(trees_.begin(), trees_.end(), &tree);
    if (found == trees_.end())
        return;
    if (ticking_)
        *found = nullptr; // dropped when the pass ends
    else
        trees_.erase(found);
}

void BehaviorSystem::AfterUpdate()
{
    // By index: a task may enable a tree (ticked from the next frame) or disable one.
    ticking_ = true;
    const size_t count = trees_.size();
    for (size_t i = 0; i < count; ++i)
        if (BehaviorTree* tree = trees_[i]; tree && !tree->IsDestroyed())
            tree->Tick();
    ticking_ = false;
    std::erase(trees_, nullptr);
}

} // namespace engine

#pragma once
#include "platform/core/WorldSystem.h"

#include <vector>

namespace engine {

class BehaviorTree;
class World;

// Ticks every enabled BehaviorTree once a frame after Update, in the order they were enabled.
// Cost: one pass over the enabled trees, each walking its running branch; nothing allocated.
class BehaviorSystem final : public WorldSystem {
public:
    // The world's behaviour trees, added on first use.
    static BehaviorSystem& Ensure(World& world);

    void Add(BehaviorTree& tree);
    void Remove(BehaviorTree& tree);

    void AfterUpdate() override;

private:
    std::vector<BehaviorTree*> trees_;
    bool ticking_ = false;
};

} // namespace engine

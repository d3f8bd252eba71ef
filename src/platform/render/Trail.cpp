/*
 * Keeps a ribbon's points in a ring where oldest_ marks the first live slot and count_ the number
 * of live ones. Each Simulate ages the points, drops expired ones from the old end and may lay one
 * at the new end.
 */
#include "platform/render/Trail.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

#include <algorithm>

namespace engine {

void Trail::Awake() { FitRing(); }

// A changed maxPoints takes effect at the next step, starting the trail afresh.
void Trail::FitRing()
{
    const auto wanted = static_cast<size_t>(std::max(1, maxPoints));
    if (ring_.size() == wanted)
        return;
    ring_.resize(wanted);
    oldest_ = 0;
    count_ = 0;
}

void Trail::OnEnable() { RenderSystem::Ensure(world()).Add(*this); }

void Trail::OnDisable()
{
    if (RenderSystem* system = world().GetSystem<RenderSystem>())
        system->Remove(*this);
}

// Slot divides by the ring's size, so FitRing must have run before this.
const TrailPoint& Trail::GetPoint(int index) const { return ring_[Slot(std::clamp(index, 0, std::max(0, count_ - 1)))]; }

void Trail::Simulate(float deltaSeconds)
{
    FitRing();
    for (int i = 0; i < count_; ++i)
        ring_[Slot(i)].age += deltaSeconds;
    // Points are laid in time order and age together, so the loop can stop at the first one still
    // young enough.
    while (count_ > 0 && ring_[oldest_].age > time) {
        oldest_ = Slot(1);
        --count_;
    }
    if (!emitting)
        return;
    const Vector3 position = transform().position();
    if (count_ > 0 && Vector3::Distance(GetPoint(count_ - 1).position, position) < minVertexDistance)
        return;
    if (count_ == static_cast<int>(ring_.size())) {
        // With 4 slots, oldest_ 1 and count_ 4, this gives oldest_ 2 and count_ 3; the new point
        // then lands in slot (2 + 3) % 4 = 1, the one just freed.
        oldest_ = Slot(1);
        --count_;
    }
    ring_[Slot(count_)] = {position, 0.0f};
    ++count_;
}

} // namespace engine

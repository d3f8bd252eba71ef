/*
 * Keeps the concrete spinner class and its array out of the header, so callers reach the objects
 * through FloorObject pointers alone.
 */
#include "VirtualLoopFloor.h"

namespace bench {

namespace {

class FloorSpinner final : public FloorObject {
public:
    explicit FloorSpinner(const engine::Time& clock) : clock_(&clock) {}
    void Update() override { angle_ += clock_->deltaTime; }
    double angle() const override { return angle_; }

private:
    const engine::Time* clock_;
    double angle_ = 0.0;
};

} // namespace

struct VirtualLoopFloor::Storage {
    std::vector<FloorSpinner> spinners; // contiguous: the objects themselves, not pointers to them
};

VirtualLoopFloor::VirtualLoopFloor(int count, const engine::Time& clock) : storage_(std::make_unique<Storage>())
{
    // Reserved up front because objects_ points into this vector: growing it would move the
    // spinners and leave those pointers dangling.
    storage_->spinners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        objects_.push_back(&storage_->spinners.emplace_back(clock));
}

// Defined here, where Storage is complete, as unique_ptr needs to delete it.
VirtualLoopFloor::~VirtualLoopFloor() = default;

double VirtualLoopFloor::TotalAngle() const
{
    double total = 0.0;
    for (const FloorObject* object : objects_)
        total += object->angle();
    return total;
}

} // namespace bench

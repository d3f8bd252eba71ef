#pragma once
#include "platform/core/Time.h"

#include <memory>
#include <vector>

namespace bench {

// The floor of the component update: small objects side by side in one array, each with a
// virtual Update doing a spinner's body (its angle grows by the clock's deltaTime). Their
// class lives in another translation unit, so the loop's compiler cannot devirtualise it.
class FloorObject {
public:
    virtual ~FloorObject() = default;
    virtual void Update() = 0;
    virtual double angle() const = 0;
};

class VirtualLoopFloor {
public:
    VirtualLoopFloor(int count, const engine::Time& clock);
    ~VirtualLoopFloor();
    VirtualLoopFloor(const VirtualLoopFloor&) = delete;
    VirtualLoopFloor& operator=(const VirtualLoopFloor&) = delete;

    // One pass: Update on every object, in array order.
    void Run()
    {
        for (FloorObject* object : objects_)
            object->Update();
    }
    // The angles added up: how many updates ran, times deltaTime.
    double TotalAngle() const;
    int size() const { return static_cast<int>(objects_.size()); }

private:
    struct Storage;
    std::unique_ptr<Storage> storage_;
    std::vector<FloorObject*> objects_;
};

} // namespace bench

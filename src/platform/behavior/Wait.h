#pragma once
#include "platform/behavior/BehaviorTask.h"
#include "platform/behavior/BehaviorVariable.h"

namespace engine {

// Runs for 'duration' scaled seconds of its tree's ticks (paused time does not count), then
// succeeds.
class Wait : public BehaviorTask {
public:
    SharedFloat duration{1.0f}; // seconds

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("duration", duration);
    }

    void OnStart() override { elapsed_ = 0.0f; }
    TaskStatus OnUpdate() override;

private:
    float elapsed_ = 0.0f;
};

} // namespace engine

#pragma once

namespace engine {

// An engine service stepped with the world (physics, animation, audio, input...).
// Hooks run in the order systems were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Before anything else in a frame (input is read here).
    virtual void FrameStart() {}
    // After the components' FixedUpdate, once per physics step.
    virtual void FixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // After Update.
    virtual void AfterUpdate() {}
    // After LateUpdate.
    virtual void AfterLateUpdate() {}
};

} // namespace engine

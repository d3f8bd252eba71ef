#pragma once

namespace engine {

class Animator;

// Logic attached to one state of one animator: entered when the state starts playing
// (on the first animator step after it was chosen), updated on every animator step while it
// plays (also while fading out), exited when it stops.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, int layer) { (void)animator, (void)layer; }
    virtual void OnStateUpdate(Animator& animator, int layer) { (void)animator, (void)layer; }
    virtual void OnStateExit(Animator& animator, int layer) { (void)animator, (void)layer; }
};

} // namespace engine

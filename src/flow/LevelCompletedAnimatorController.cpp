/*
 * Switches the animator to one of two states named in data, through one shared helper; without an
 * animator, a call changes nothing.
 */
#include "flow/LevelCompletedAnimatorController.h"

#include "platform/animation/Animator.h"

namespace slowfire {

void LevelCompletedAnimatorController::Next() { PlayState(afterState); }

void LevelCompletedAnimatorController::Idle() { PlayState(idleState); }

void LevelCompletedAnimatorController::PlayState(const std::string& state)
{
    if (engine::Animator* machine = animator.Get())
        machine->Play(state);
}

} // namespace slowfire

/*
 * Adds up frame time until it reaches the duration, which is read afresh each tick, so a bound
 * variable can change it mid-wait.
 */
#include "platform/behavior/Wait.h"

#include "platform/core/Time.h"

namespace engine {

TaskStatus Wait::OnUpdate()
{
    elapsed_ += time().deltaTime;
    return elapsed_ >= duration.Value() ? TaskStatus::Success : TaskStatus::Running;
}

} // namespace engine

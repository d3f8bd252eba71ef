/*
 * Copies the button into a static flag each frame, false without input, and clears it when
 * disabled, since no Update would then.
 */
#include "RangeTrigger.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "player/TouchInputManager.h"

namespace slowfire {

void RangeTrigger::Update()
{
    const engine::Input* input = world().GetSystem<engine::Input>();
    TouchInputManager::Fire = input && input->GetButton("Fire");
}

void RangeTrigger::OnDisable() { TouchInputManager::Fire = false; }

} // namespace slowfire

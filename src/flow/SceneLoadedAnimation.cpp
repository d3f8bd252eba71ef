/*
 * Plays a clip each time the level-unloaded signal is raised.
 */
#include "flow/SceneLoadedAnimation.h"

#include "platform/animation/ClipPlayer.h"
#include "signals/GameManagerSignals.h"

namespace slowfire {

void SceneLoadedAnimation::Start()
{
    // Despite the handler's name this is the unload signal, which GameManager raises after
    // switching to the level-completed screen.
    lifetime_.Add(GameManagerSignals::onLevelUnLoaded, this, &SceneLoadedAnimation::OnLevelLoaded);
}

void SceneLoadedAnimation::OnLevelLoaded()
{
    if (engine::ClipPlayer* animation = buttonAnimation.Get())
        animation->Play();
}

} // namespace slowfire

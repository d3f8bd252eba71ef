/*
 * Hands the scene index set in data to the level loader at start; without a loader it only logs an
 * error.
 */
#include "flow/LoadMainMenu.h"

#include "levels/LevelLoader.h"
#include "platform/core/Log.h"

namespace slowfire {

void LoadMainMenu::Start()
{
    if (LevelLoader* loader = leveLoader.Get())
        loader->LoadLevel(sceneToLoad);
    else
        engine::Debug::LogError("LoadMainMenu: no level loader");
}

} // namespace slowfire

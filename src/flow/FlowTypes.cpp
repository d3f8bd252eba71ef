#include "flow/FlowTypes.h"

#include "core/ObjectPooler.h"
#include "flow/GameManager.h"
#include "flow/UpdateHighscore.h"
#include "persistence/SaveTemplate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/data/TypeRegistry.h"
#include "platform/ui/Text.h"
#include "time/TimeManager.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types.
void RegisterFlowTypes(engine::TypeRegistry& types)
{
    types.AddComponent<GameManager>()
        .Operation("CallGameOver", &GameManager::CallGameOver)
        .Operation("RestartGame", &GameManager::RestartGame);
    types.AddComponent<UpdateHighscore>().Operation("UpdateScore", &UpdateHighscore::UpdateScore);
}

} // namespace slowfire

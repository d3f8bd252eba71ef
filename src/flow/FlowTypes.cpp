#include "flow/FlowTypes.h"

#include "core/ObjectPooler.h"
#include "flow/GameManager.h"
#include "levels/LevelLoader.h"
#include "levels/LevelSelector.h"
#include "persistence/SavePlayerLevelProgression.h"
#include "platform/data/TypeRegistry.h"
#include "time/TimeManager.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types.
void RegisterFlowTypes(engine::TypeRegistry& types)
{
    types.AddComponent<GameManager>();
}

} // namespace slowfire

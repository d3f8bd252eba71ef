#include "levels/LevelGenerator.h"

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshSurface.h"

namespace slowfire {

void LevelGenerator::Start() { GenerateLevel(); }

void LevelGenerator::GenerateLevel()
{
    if (generated_)
        return;
    generated_ = true;
    if (engine::NavMeshSurface* ground = surface.Get()) {
        ground->transform().SetLocalEulerAngles(engine::Vector3::zero());
        // Built again even when the surface made one at load: the parts placed since changed the level.
        ground->BuildNavMesh();
    } else {
        engine::Debug::LogWarning("LevelGenerator '" + gameObject().name() + "': no navigation surface");
    }
    activateEnemy.Raise();
}

} // namespace slowfire

/*
 * Enters the navigation settings asset and the three navigation components into a TypeRegistry;
 * the surface and agent also expose methods under string names, which are separate from the C++
 * names and must be kept in step by hand.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSettings.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& types)
{
    types.AddAsset<NavigationSettings>();
    types.AddComponent<NavMeshSurface>()
        .Operation("BuildNavMesh", &NavMeshSurface::BuildNavMesh)
        .Operation("RemoveData", &NavMeshSurface::RemoveData);
    types.AddComponent<NavMeshAgent>().Operation("ResetPath", &NavMeshAgent::ResetPath);
    types.AddComponent<NavMeshObstacle>();
}

} // namespace engine

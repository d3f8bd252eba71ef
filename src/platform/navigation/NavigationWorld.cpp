/*
 * Keeps plain pointers to the registered meshes, agents and obstacles and steps one crowd per mesh
 * after LateUpdate. A frame runs in a fixed order: moved obstacles recarve the meshes, agents
 * prepare, crowds update, agents finish. An agent that finds no mesh stays in the list and is
 * tried again whenever a mesh is added or replaced.
 */
#include "platform/navigation/NavigationWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshRuntime.h"
#include "platform/navigation/NavMeshSurface.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kPlacementReach = 1.0f; // metres sideways an agent may stand off its mesh

} // namespace

NavigationWorld::NavigationWorld(World& world) : world_(world), scratch_(std::make_unique<Scratch>()) {}
NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Ensure(World& world)
{
    if (NavigationWorld* system = world.GetSystem<NavigationWorld>())
        return *system;
    return world.AddSystem<NavigationWorld>(world);
}

void NavigationWorld::AfterLateUpdate()
{
    bool moved = false;
    // The |= does not short-circuit, so TakeMove runs on every obstacle even after one has
    // reported a move, and several moves cost one carve.
    for (NavMeshObstacle* obstacle : obstacles_)
        moved |= obstacle->TakeMove();
    if (moved)
        CarveObstacles();
    const float deltaTime = world_.time.deltaTime;
    // Stands after the carving, so obstacles that move while time is stopped still close the
    // polygons under them.
    if (deltaTime <= 0.0f)
        return;
    for (NavMeshAgent* agent : agents_)
        if (agent->isOnNavMesh())
            agent->PrepareStep();
    for (NavMeshRuntime* mesh : meshes_)
        if (mesh->agentCount > 0)
            mesh->crowd->update(deltaTime, nullptr);
    for (NavMeshAgent* agent : agents_)
        if (agent->isOnNavMesh())
            agent->FinishStep(deltaTime);
}

void NavigationWorld::AddMesh(NavMeshRuntime& mesh)
{
    // The mesh must be listed first, since carving and attaching both walk meshes_. Carving before
    // attaching lets waiting agents search a mesh whose blocked polygons are already closed.
    meshes_.push_back(&mesh);
    CarveObstacles();
    AttachWaiting();
}

void NavigationWorld::RemoveMesh(NavMeshRuntime& mesh)
{
    for (NavMeshAgent* agent : agents_)
        if (agent->mesh_ == &mesh)
            agent->LeaveCrowd();
    std::erase(meshes_, &mesh);
}

void NavigationWorld::ReplaceMesh(NavMeshRuntime& old, NavMeshRuntime& replacement)
{
    // Remembers who stood on the old mesh, so that these agents are placed first and counted for
    // the log line.
    std::vector<NavMeshAgent*> moving;
    for (NavMeshAgent* agent : agents_)
        if (agent->mesh_ == &old) {
            agent->LeaveCrowd();
            moving.push_back(agent);
        }
    std::replace(meshes_.begin(), meshes_.end(), &old, &replacement);
    CarveObstacles();
    int stranded = 0;
    // Attach searches all meshes, so an agent that lands on a neighbouring one is not stranded.
    // Failures are silent here; AttachWaiting below tries them again with a warning.
    for (NavMeshAgent* agent : moving)
        stranded += Attach(*agent, false) ? 0 : 1;
    if (!moving.empty())
        Debug::Log("NavMeshSurface '" + replacement.surface->gameObject().name() + "' rebuilt under " +
                   std::to_string(moving.size()) + " agents: their paths are planned again; " +
                   std::to_string(stranded) + " off the new mesh stop");
    AttachWaiting();
}

void NavigationWorld::AddAgent(NavMeshAgent& agent)
{
    agents_.push_back(&agent);
    // With no mesh at all the agent waits silently; the warning comes only when meshes exist but
    // none is near.
    Attach(agent, !meshes_.empty());
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent)
{
    if (agent.isOnNavMesh())
        agent.LeaveCrowd();
    std::erase(agents_, &agent);
}

void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle)
{
    obstacles_.push_back(&obstacle);
    CarveObstacles();
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle)
{
    std::erase(obstacles_, &obstacle);
    CarveObstacles();
}

void NavigationWorld::CarveObstacles()
{
    // Opening everything first means a polygon under two obstacles stays closed when one of them
    // leaves.
    for (NavMeshRuntime* mesh : meshes_) {
        mesh->OpenAll();
        for (const NavMeshObstacle* obstacle : obstacles_)
            if (obstacle->carving)
                mesh->CloseUnder(obstacle->box(), scratch_->polys);
    }
}

// The outputs are written only when a mesh is found. The first hit is taken whatever its distance,
// since bestDistance starts at 0, and on a tie the earlier mesh in the list stays.
NavMeshRuntime* NavigationWorld::MeshNear(const Vector3& point, const Vector3& halfExtents, Vector3& nearest,
                                          unsigned int& polygon) const
{
    NavMeshRuntime* best = nullptr;
    float bestDistance = 0.0f;
    for (NavMeshRuntime* mesh : meshes_) {
        dtPolyRef ref = 0;
        Vector3 found;
        if (!mesh->FindNearest(point, halfExtents, ref, found))
            continue;
        const float distance = (found - point).sqrMagnitude();
        if (!best || distance < bestDistance) {
            best = mesh;
            bestDistance = distance;
            nearest = found;
            polygon = ref;
        }
    }
    return best;
}

bool NavigationWorld::Attach(NavMeshAgent& agent, bool report)
{
    const Vector3 position = agent.transform().position();
    // Half extents: an agent of height 2 searches 1 m sideways and 2 m up and down, one of height
    // 0.5 still searches 1 m vertically.
    const Vector3 reach(kPlacementReach, std::max(agent.height, 1.0f), kPlacementReach);
    Vector3 nearest;
    unsigned int polygon = 0;
    NavMeshRuntime* mesh = MeshNear(position, reach, nearest, polygon);
    if (!mesh) {
        if (report)
            Debug::LogWarning("NavMeshAgent '" + agent.gameObject().name() + "' at " + DescribePoint(position) +
                              " is not close enough to a navigation mesh; it waits for one");
        return false;
    }
    return agent.JoinCrowd(*mesh, nearest);
}

void NavigationWorld::AttachWaiting()
{
    for (NavMeshAgent* agent : agents_)
        if (!agent->isOnNavMesh())
            Attach(*agent, true);
}

} // namespace engine

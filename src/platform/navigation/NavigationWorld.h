#pragma once
#include "platform/core/WorldSystem.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshPath;
class NavMeshSurface;
class World;
struct NavMeshHit;
struct NavMeshRuntime;

// The world's navigation: the meshes of the enabled surfaces that hold data, the enabled
// agents, each walking in the crowd of the mesh under it, and the enabled obstacles, whose
// polygons it closes again on the frames one of them moved. After LateUpdate it moves
// every agent by the frame's scaled time with DetourCrowd (steering round walls and each
// other) and writes the result to the agents' transforms; nothing moves at time scale 0.
// Cost per frame: one crowd update per mesh with agents, plus a few operations per agent;
// nothing is allocated.
class NavigationWorld final : public WorldSystem {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;

    // The world's navigation, added on first use.
    static NavigationWorld& Ensure(World& world);

    void AfterLateUpdate() override;

    // See NavMesh.h.
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit);
    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    friend class NavMeshSurface;
    struct Scratch;

    void AddMesh(NavMeshRuntime& mesh);
    void RemoveMesh(NavMeshRuntime& mesh);
    // 'replacement' takes the place of 'old' (rebuilt), and the agents on it move over.
    void ReplaceMesh(NavMeshRuntime& old, NavMeshRuntime& replacement);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    // Opens every mesh and closes it again under each carving obstacle where it stands now.
    void CarveObstacles();

    // The mesh whose nearest point to 'point' within the half extents is closest, with that
    // point and its polygon; null when none.
    NavMeshRuntime* MeshNear(const Vector3& point, const Vector3& halfExtents, Vector3& nearest,
                             unsigned int& polygon) const;
    // Puts an agent that is on no mesh into the crowd of the mesh under it; 'report' logs a
    // failure.
    bool Attach(NavMeshAgent& agent, bool report);
    void AttachWaiting();

    World& world_;
    std::vector<NavMeshRuntime*> meshes_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::unique_ptr<Scratch> scratch_; // query buffers, sized once
};

} // namespace engine

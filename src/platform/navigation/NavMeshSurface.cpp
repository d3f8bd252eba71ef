/*
 * Gathers static colliders and carving obstacles, builds a mesh from them and lists it with the
 * NavigationWorld while the surface is enabled. The surface owns the mesh and the world is handed
 * only a reference, so a mesh has to leave the world's list before it is freed. A rebuild makes
 * the new mesh completely before touching the old one, which is how a failed build leaves the old
 * one in use.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshRuntime.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {
const NavigationSettings& DefaultSettings()
{
    static const NavigationSettings defaults;
    return defaults;
}

// Calls 'visit' with each top object of the scene 'owner' is in.
template <class Visit>
void VisitSceneRoots(const Component& owner, Visit visit)
{
    // Only parentless objects are passed on, because the visitors walk down to the children
    // themselves.
    for (const auto& object : owner.world().objects())
        if (object->scene() == owner.gameObject().scene() && !object->transform().parent() && !object->IsDestroyed())
            visit(*object);
}
} // namespace

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::Awake()
{
    // While listed_ is still false the build only stores the mesh, and OnEnable lists it.
    if (buildOnLoad)
        BuildNavMesh();
}

void NavMeshSurface::OnEnable()
{
    // Set even without a mesh, so that a later BuildNavMesh knows to list the one it makes.
    listed_ = true;
    if (mesh_)
        NavigationWorld::Ensure(world()).AddMesh(*mesh_);
}

void NavMeshSurface::OnDisable()
{
    listed_ = false;
    if (NavigationWorld* navigation = world().GetSystem<NavigationWorld>(); navigation && mesh_)
        navigation->RemoveMesh(*mesh_);
}

// Frees the mesh without unlisting it, so OnDisable has to have run before.
void NavMeshSurface::OnDestroy() { mesh_.reset(); }

void NavMeshSurface::BuildNavMesh()
{
    const NavigationSettings& used = settings ? *settings : DefaultSettings();
    // Validate has already logged the reason, and the present mesh stays.
    if (!used.Validate())
        return;
    std::vector<const Collider*> colliders;
    if (collectObjects == CollectObjects::Children)
        CollectColliders(transform(), colliders);
    else
        VisitSceneRoots(*this, [&](const GameObject& root) { CollectColliders(root.transform(), colliders); });
    std::vector<NavMeshBox> carved;
    CollectObstacles(carved);
    unsigned char* data = nullptr;
    int size = 0;
    std::string error;
    std::unique_ptr<NavMeshRuntime> fresh;
    // Either step can fail, leaving 'fresh' null and its reason in 'error', so one check below
    // serves both. Create takes charge of 'data' even when it fails.
    if (BuildNavMeshData(used, colliders, data, size, error, carved))
        fresh = NavMeshRuntime::Create(*this, data, size, used.maxAgentsPerMesh, error);
    if (!fresh) {
        Debug::LogError("NavMeshSurface '" + gameObject().name() + "': no navigation mesh built: " + error);
        return;
    }
    // A disabled surface just keeps the new mesh for its next OnEnable. Otherwise ReplaceMesh
    // needs both meshes alive, so the old one is let go only after it.
    if (listed_) {
        NavigationWorld& navigation = NavigationWorld::Ensure(world());
        if (mesh_)
            navigation.ReplaceMesh(*mesh_, *fresh);
        else
            navigation.AddMesh(*fresh);
    }
    mesh_ = std::move(fresh); // the old mesh goes once its agents have moved over
}

void NavMeshSurface::RemoveData()
{
    // When the surface is disabled, OnDisable has already taken the mesh off the list.
    if (NavigationWorld* navigation = world().GetSystem<NavigationWorld>(); navigation && listed_ && mesh_)
        navigation->RemoveMesh(*mesh_);
    mesh_.reset();
}

void NavMeshSurface::CollectColliders(const Transform& under, std::vector<const Collider*>& colliders) const
{
    const GameObject& object = under.gameObject();
    // An agent's own colliders walk with it; an inactive part is not in the level.
    if (!object.activeSelf() || object.GetComponent<NavMeshAgent>())
        return;
    // A layer outside the mask skips this object's own colliders only; its children are still
    // walked below. The return above drops the whole branch.
    if (layerMask.Contains(object.layer()))
        for (const auto& component : object.components()) {
            // A collider carried by a body can move away from a mesh built only once, and a
            // trigger blocks nothing, so both are left out.
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (collider && collider->enabled() && !collider->IsDestroyed() && !collider->isTrigger &&
                !collider->GetComponentInParent<Rigidbody>())
                colliders.push_back(collider);
        }
    for (const Transform* child : under.children())
        CollectColliders(*child, colliders);
}

void NavMeshSurface::CollectObstacles(std::vector<NavMeshBox>& boxes) const
{
    std::vector<NavMeshObstacle*> obstacles;
    VisitSceneRoots(*this, [&](const GameObject& root) { root.GetComponentsInChildren(obstacles); });
    // An obstacle that is not carving closes no polygons, so cutting the floor round it would gain
    // nothing.
    for (const NavMeshObstacle* obstacle : obstacles)
        if (obstacle->enabled() && obstacle->carving)
            boxes.push_back(obstacle->box());
}

} // namespace engine

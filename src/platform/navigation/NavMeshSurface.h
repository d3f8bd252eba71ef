#pragma once
#include "platform/core/Component.h"
#include "platform/data/EnumNames.h"
#include "platform/physics/LayerMask.h"

#include <memory>
#include <vector>

namespace engine {

class Collider;
class NavigationSettings;
struct NavMeshBox;
struct NavMeshRuntime;

// Where a surface finds its colliders: under its own object, or anywhere in its scene.
enum class CollectObjects { Children, Scene };
ENGINE_ENUM_NAMES(CollectObjects, Children, Scene)

// The navigation mesh of a level, built from the static colliders under this object or in its
// scene (no body, no trigger, on a layer of 'layerMask', not part of an agent), cut round the
// carving obstacles standing anywhere in its scene. Its agents walk on it
// while it is enabled; the mesh lives until it is rebuilt, removed or the object destroyed,
// so it goes away with its scene. A build runs on the spot (see NavMeshBuilder.h for its cost).
class NavMeshSurface : public Component {
public:
    NavigationSettings* settings = nullptr; // null: the defaults of NavigationSettings
    LayerMask layerMask = LayerMask::Everything();
    CollectObjects collectObjects = CollectObjects::Children;
    bool buildOnLoad = false; // build when the level wakes, before any of its first frames

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("settings", settings);
        v.Field("layerMask", layerMask.value);
        v.Field("collectObjects", collectObjects);
        v.Field("buildOnLoad", buildOnLoad);
    }

    NavMeshSurface();
    ~NavMeshSurface() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Builds the mesh again from the colliders as they are now; agents walking on it carry on
    // over the new mesh. On a fault (logged) the mesh it had stays.
    void BuildNavMesh();
    // Drops the mesh; agents on it stop.
    void RemoveData();
    bool hasData() const { return mesh_ != nullptr; }

private:
    void CollectColliders(const Transform& under, std::vector<const Collider*>& colliders) const;
    void CollectObstacles(std::vector<NavMeshBox>& boxes) const;

    std::unique_ptr<NavMeshRuntime> mesh_;
    bool listed_ = false; // its mesh is among the world's, for agents to walk on
};

} // namespace engine

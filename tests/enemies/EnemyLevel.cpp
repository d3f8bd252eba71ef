/*
 * Builds the small level that the enemy tests share and offers the steps to fill and run it. The
 * constructor loads the content and lays the floor; a test then adds walls, builds the navigation
 * mesh, adds a player and spawns enemies. Order matters: the mesh should be built after the walls,
 * and the crowd controller takes whatever player exists when it is added. Time moves only when a
 * test steps the world, in fixed frames through Run.
 */
#include "EnemyLevel.h"

#include "enemies/EnemyCrowndController.h"
#include "enemies/PatrolPath.h"
#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace enemytest {

EnemyLevel::EnemyLevel()
{
    if (!content.Load(testsupport::GameContentFolder()))
        ADD_FAILURE() << content.lastError();
    level = world.CreateGameObject("Level");
    surface = level->AddComponent<engine::NavMeshSurface>();
    surface->settings = content.Find<engine::NavigationSettings>("LevelNavigation");
    surface->layerMask = engine::LayerMask::Of(kGroundLayer);
    // The floor is 1 m thick and centered at -0.5, which puts its top at -0.5 + 0.5 = 0.
    AddWall("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
}

engine::GameObject* EnemyLevel::AddWall(const std::string& name, const engine::Vector3& center, const engine::Vector3& size)
{
    engine::GameObject* wall = world.CreateGameObject(name);
    // This is the one layer in the surface's mask; on another layer the wall would be left out of
    // the mesh.
    wall->SetLayer(kGroundLayer);
    wall->transform().SetParent(&level->transform());
    wall->transform().SetPosition(center);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->ApplyShapeChange();
    return wall;
}

void EnemyLevel::BuildNavMesh() { surface->BuildNavMesh(); }

engine::GameObject* EnemyLevel::AddPlayer(const engine::Vector3& at)
{
    player = world.CreateGameObject("Player");
    player->SetTag("Player");
    player->SetLayer(kPlayerLayer);
    player->transform().SetPosition(at);
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    // Half the height of 1.8 m, so the capsule's bottom is at the object's position and a player
    // placed at y = 0 stands on the floor.
    capsule->center = {0.0f, 0.9f, 0.0f};
    capsule->ApplyShapeChange();
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    return player;
}

// Needs an earlier AddPlayer, as the pointer is null until then.
void EnemyLevel::MovePlayer(const engine::Vector3& to) { player->transform().SetPosition(to); }

engine::GameObject* EnemyLevel::SpawnEnemy(std::string_view templateName, const engine::Vector3& at, float yaw,
                                           const std::function<void(engine::GameObject&)>& configure)
{
    const engine::Template* original = content.library.FindTemplate(templateName);
    if (!original) {
        ADD_FAILURE() << "no template " << templateName;
        return nullptr;
    }
    // Objects made between BeginBuild and EndBuild wake at the end of the block, which lets the
    // callback change fields first. An unknown template name fails the test and returns null
    // before a build is opened.
    world.BeginBuild();
    engine::GameObject* enemy = world.Instantiate(*original, at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    if (configure)
        configure(*enemy);
    world.EndBuild();
    return enemy;
}

slowfire::EnemyCrowndController* EnemyLevel::AddCrowd()
{
    world.BeginBuild();
    auto* crowd = world.CreateGameObject("Crowd")->AddComponent<slowfire::EnemyCrowndController>();
    // Null if no player was added, and not updated if one is added later.
    crowd->player = player;
    world.EndBuild();
    return crowd;
}

slowfire::PatrolPath* EnemyLevel::AddRoute(std::initializer_list<engine::Vector3> nodes)
{
    engine::GameObject* route = world.CreateGameObject("Route");
    auto* path = route->AddComponent<slowfire::PatrolPath>();
    for (const engine::Vector3& at : nodes) {
        // The name takes the path's node count before this node joins it, so each node gets its
        // own number.
        engine::GameObject* node = world.CreateGameObject("Node " + std::to_string(path->nodeCount()));
        node->transform().SetPosition(at);
        path->pathNodes.push_back(node);
    }
    return path;
}

// Adding a half rounds to the nearest whole frame, where a bare cast could lose one to float
// error: 0.5 s gives 30.5 and so 30 frames. Times under half a frame step nothing.
void EnemyLevel::Run(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

float YawOf(const engine::GameObject& object) { return engine::Mathf::WrapAngle(object.transform().eulerAngles().y); }

// The animator must be on the enemy's root object, because the result is dereferenced without a
// check.
engine::Animator& AnimatorOf(const engine::GameObject& enemy) { return *enemy.GetComponent<engine::Animator>(); }

} // namespace enemytest

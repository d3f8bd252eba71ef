#pragma once
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class Animator;
class GameObject;
class NavMeshSurface;
}

namespace slowfire {
class EnemyCrowndController;
class PatrolPath;
}

namespace enemytest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayerLayer = 14;
constexpr int kGroundLayer = 8;

// A level built in code on the game's content: a 40 x 40 m floor (top at y = 0) on the ground
// layer under a navigation surface with the enemies' settings, walls added by the test, a
// player (tagged "Player", a capsule on a kinematic body) and enemies from the content's
// templates.
class EnemyLevel : public testing::Test {
protected:
    EnemyLevel();

    engine::GameObject* AddWall(const std::string& name, const engine::Vector3& center, const engine::Vector3& size);
    // Builds the mesh from the floor and the walls as they are now.
    void BuildNavMesh();
    engine::GameObject* AddPlayer(const engine::Vector3& at);
    void MovePlayer(const engine::Vector3& to);
    // An enemy of the named template at 'at' facing 'yaw' degrees; 'configure' sets its fields
    // before it wakes.
    engine::GameObject* SpawnEnemy(std::string_view templateName, const engine::Vector3& at, float yaw = 0.0f,
                                   const std::function<void(engine::GameObject&)>& configure = {});
    slowfire::EnemyCrowndController* AddCrowd();
    slowfire::PatrolPath* AddRoute(std::initializer_list<engine::Vector3> nodes);
    void Run(float seconds);

    engine::LogCapture log;
    testsupport::ContentFixture content;
    engine::World world;
    engine::GameObject* level = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    engine::GameObject* player = nullptr;
};

// The yaw of a body in degrees, in (-180, 180].
float YawOf(const engine::GameObject& object);
engine::Animator& AnimatorOf(const engine::GameObject& enemy);

} // namespace enemytest

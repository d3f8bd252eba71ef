/*
 * The template's function builds the level in the world it is given, with ground, wall, platform
 * and waypoints under one root object. The rider area hangs under the platform so that it travels
 * along, while the waypoints hang under the root so that they stay put as the platform moves.
 */
#include "player/PlatformTestLevel.h"

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/MovingPlatformOnTrigger.h"
#include "player/TriggerAreaCheckParent.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace slowfire {

namespace {

using engine::GameObject;
using engine::Vector3;

// At this speed the 2 units up take 0.5 s and the 10 units across take 2.5 s, pauses not counted.
constexpr float kPlatformSpeed = 4.0f;
constexpr float kPlatformPause = 0.5f;

GameObject* AddBox(engine::World& world, GameObject& parent, std::string_view name, const Vector3& position,
                   const Vector3& size, int layer = 0)
{
    GameObject* object = world.CreateGameObject(name);
    object->transform().SetParent(&parent.transform(), false);
    object->transform().SetLocalPosition(position);
    object->SetLayer(layer);
    object->AddComponent<engine::BoxCollider>()->size = size;
    return object;
}

void AddRiderArea(engine::World& world, GameObject& platform)
{
    GameObject* area = world.CreateGameObject("RiderArea");
    area->transform().SetParent(&platform.transform(), false);
    auto* volume = area->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->size = {4.0f, 2.0f, 4.0f};
    // The volume is 2 high and centred at 1.25, so it spans 0.25 to 2.25 and begins exactly at the
    // platform's top face.
    volume->center = {0.0f, 1.25f, 0.0f};
    area->AddComponent<TriggerAreaCheckParent>();
}

void AddPlatform(engine::World& world, GameObject& level)
{
    const Vector3 start{30.0f, 0.0f, 0.0f}; // its top a low step above the ground
    GameObject* platform = AddBox(world, level, "MovingPlatform", start, {4.0f, 0.5f, 4.0f});
    // The mover's Start looks for this body and gives up with an error without it.
    platform->AddComponent<engine::Rigidbody>()->isKinematic = true;
    AddRiderArea(world, *platform);
    auto* mover = platform->AddComponent<MovingPlatformOnTrigger>();
    mover->movementSpeed = kPlatformSpeed;
    mover->waitTime = kPlatformPause;
    int index = 0;
    // It waits on the last waypoint, its start.
    for (const Vector3& offset : {Vector3{0, 2, 0}, Vector3{0, 2, 10}, Vector3{0, 0, 0}}) {
        GameObject* waypoint = world.CreateGameObject("Waypoint" + std::to_string(index++));
        waypoint->transform().SetParent(&level.transform(), false);
        waypoint->transform().SetLocalPosition(start + offset);
        mover->waypoints.emplace_back(waypoint);
    }
}

} // namespace

engine::Template PlatformTestLevel::Template()
{
    return {"PlatformTestLevel", [](engine::World& world) {
                GameObject* level = world.CreateGameObject("PlatformTestLevel");
                // Centred half its height below zero, the ground has its surface at y = 0.
                AddBox(world, *level, "Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
                // Half the depth of 0.5 taken from 10.25 puts the near face at z = 10, and the
                // wall stands from y = 0 to 4.
                AddBox(world, *level, "Wall", {0.0f, 2.0f, 10.25f}, {10.0f, 4.0f, 0.5f}, kObstacleLayer);
                AddPlatform(world, *level);
                return level;
            }};
}

} // namespace slowfire

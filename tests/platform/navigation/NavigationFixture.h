/*
 * Gives navigation tests a live world with one level in it: the constructor makes the level
 * object, puts the surface on it and lays the floor with the same helper that adds walls. Boxes
 * become children of the level, while agents stand at the root of the world. Nothing here builds
 * navigation data or steps the world, so both are left to the test.
 */
#pragma once
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace navtest {

constexpr float kFrame = 1.0f / 60.0f;

// A level built in code: a 40 x 40 m floor whose top is at y = 0, under one surface that
// walls and agents are added to.
class NavigationTest : public testing::Test {
protected:
    NavigationTest()
    {
        level = world.CreateGameObject("Level");
        surface = level->AddComponent<engine::NavMeshSurface>();
        // AddBox reads level to set the parent, so the floor can only be added once level is
        // assigned.
        AddBox("Floor", {0, -0.5f, 0}, {40, 1, 40});
    }

    engine::BoxCollider* AddBox(const std::string& name, const engine::Vector3& center, const engine::Vector3& size)
    {
        engine::GameObject* object = world.CreateGameObject(name);
        object->transform().SetParent(&level->transform());
        object->transform().SetPosition(center);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->ApplyShapeChange();
        return box;
    }

    engine::NavMeshAgent* AddAgent(const std::string& name, const engine::Vector3& position)
    {
        engine::GameObject* object = world.CreateGameObject(name);
        object->transform().SetPosition(position);
        return object->AddComponent<engine::NavMeshAgent>();
    }

    // Declared before the world, so capturing starts before the world is built and ends after it
    // is destroyed.
    engine::LogCapture log;
    engine::World world;
    engine::GameObject* level = nullptr;
    engine::NavMeshSurface* surface = nullptr;
};

} // namespace navtest

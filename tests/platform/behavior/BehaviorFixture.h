#pragma once
#include "TestTasks.h"

#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/TypeRegistry.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace behaviortest {

constexpr float kFrame = 1.0f / 60.0f;

// Content written for the test: trees in assets/trees.json, loaded through the content
// library with the test tasks registered; a tree runs on an object of the test's world.
class BehaviorTest : public testing::Test {
protected:
    BehaviorTest()
    {
        RegisterTestTasks(types);
        journal = &entries;
    }
    ~BehaviorTest() override { journal = nullptr; }

    // 'trees' is the body of the assets file: "\"T\": {...}, \"U\": {...}".
    bool Load(const std::string& trees)
    {
        folder.Write("build.json", R"({"scenes": []})");
        folder.Write("assets/trees.json", "{" + trees + "}");
        return library.Load(folder.path());
    }

    // An object running the tree asset 'name', built and started (startWhenEnabled).
    engine::BehaviorTree* Run(const std::string& name, bool restartWhenComplete = false)
    {
        engine::GameObject* object = world.CreateGameObject("Guard");
        world.BeginBuild();
        auto* tree = object->AddComponent<engine::BehaviorTree>();
        tree->tree = library.Find<engine::BehaviorTreeAsset>(name);
        tree->restartWhenComplete = restartWhenComplete;
        world.EndBuild();
        return tree;
    }

    std::string Journal() const
    {
        std::string text;
        for (const std::string& entry : entries)
            text += (text.empty() ? "" : " ") + entry;
        return text;
    }

    engine::LogCapture log;
    engine::TypeRegistry types;
    engine::ContentLibrary library{types};
    testsupport::TempFolder folder;
    engine::World world;
    std::vector<std::string> entries;
};

} // namespace behaviortest

/*
 * Checks how behavior trees pass between JSON and the running component. Malformed trees must fail
 * the load with an error that names the file and the path of the fault, a scene's variables must
 * win over the tree's own starting values, and a written tree must read back to the same text. A
 * component without a tree asset must stay idle. The fault test gives every case its own registry,
 * library and folder, while the other tests work on the members that come with the fixture.
 */
#include "BehaviorFixture.h"

#include "platform/data/AssetType.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/JsonValue.h"

#include <memory>

using namespace engine;

namespace behaviortest {
namespace {

using BehaviorTreeDataTest = BehaviorTest;

// A malformed tree with the message its load must leave behind. The paths count children from
// zero, so children[1] blames the second child of the sequence.
struct BadTree {
    const char* what;
    const char* tree; // the asset "Bad"
    // Looked for as a part of lastError(), so the message may carry more text around it.
    const char* error;
};

TEST_F(BehaviorTreeDataTest, AFaultInATreeFailsTheLoadWithTheFileAndPath)
{
    const std::vector<BadTree> cases = {
        {"an unknown task type",
         R"({"type": "BehaviorTreeAsset", "root": {"Sequence": {"children": [{"Wait": {}}, {"Strafee": {}}]}}})",
         "assets/trees.json: Bad.root.Sequence.children[1]: unknown task type \"Strafee\""},
        {"an unknown field of a task", R"({"type": "BehaviorTreeAsset", "root": {"Wait": {"seconds": 2}}})",
         "assets/trees.json: Bad.root.Wait.seconds: unknown field (known: duration)"},
        {"a shared field naming no variable",
         R"({"type": "BehaviorTreeAsset", "root": {"Wait": {"duration": {"name": "pause"}}}})",
         "assets/trees.json: Bad.root.Wait.duration: the tree has no variable \"pause\""},
        {"a shared field of another type",
         R"({"type": "BehaviorTreeAsset", "variables": [{"name": "pause", "type": "Int"}],
             "root": {"Wait": {"duration": {"name": "pause"}}}})",
         "assets/trees.json: Bad.root.Wait.duration: the tree's variable \"pause\" is not of this field's type"},
        {"a repeat that never runs",
         R"({"type": "BehaviorTreeAsset", "root": {"Repeat": {"count": 0, "child": {"Wait": {}}}}})",
         "assets/trees.json: Bad.root.Repeat.count: a repeat runs its child at least once"},
        {"a composite without children", R"({"type": "BehaviorTreeAsset", "root": {"Selector": {"children": []}}})",
         "assets/trees.json: Bad.root.Selector: expected \"children\", a list of at least one node"},
        {"a decorator without its child", R"({"type": "BehaviorTreeAsset", "root": {"Inverter": {}}})",
         "assets/trees.json: Bad.root.Inverter: a decorator needs a \"child\" node"},
        {"two nodes in one", R"({"type": "BehaviorTreeAsset", "root": {"Wait": {}, "Inverter": {}}})",
         "assets/trees.json: Bad.root: expected one node"},
        {"a tree without a root", R"({"type": "BehaviorTreeAsset", "variables": []})",
         "assets/trees.json: Bad: a tree needs a \"root\" node"},
        {"two variables of one name",
         R"({"type": "BehaviorTreeAsset", "variables": [{"name": "a"}, {"name": "a", "type": "Bool"}], "root": {"Wait": {}}})",
         "assets/trees.json: Bad.variables[1]: a second variable named \"a\""},
    };
    for (const BadTree& c : cases) {
        // The cases share the same check lines, so a failure is told apart by this trace alone.
        SCOPED_TRACE(c.what);
        // Types, library and folder are made anew for each case, so nothing a failed load leaves
        // behind can reach the next one.
        TypeRegistry caseTypes;
        RegisterTestTasks(caseTypes);
        ContentLibrary caseLibrary(caseTypes);
        testsupport::TempFolder caseFolder;
        caseFolder.Write("build.json", R"({"scenes": []})");
        // The tree becomes the value of the key "Bad", which is why the expected paths start with
        // "assets/trees.json: Bad".
        caseFolder.Write("assets/trees.json", std::string(R"({"Bad": )") + c.tree + "}");
        EXPECT_FALSE(caseLibrary.Load(caseFolder.path()));
        EXPECT_NE(caseLibrary.lastError().find(c.error), std::string::npos) << caseLibrary.lastError();
    }
}

TEST_F(BehaviorTreeDataTest, ASceneRunsATreeWithItsOwnStartingValues)
{
    // The scene gives its own values for "speed" and "target" but none for "seen". The reference
    // "#post" points to an object by its id, and that object comes later in the list than the
    // guard who refers to it.
    folder.Write("scenes/guards.json", R"({"objects": [
        {"name": "Guard", "components": {"BehaviorTree": {"tree": "Guarding", "restartWhenComplete": true,
            "variables": [{"name": "speed", "type": "Float", "float": 4.5}, {"name": "target", "type": "Object", "object": "#post"}]}}},
        {"id": "post", "name": "Post"}]})");
    // The single task copies "speed" to "seen", so "seen" tells which starting value the run used:
    // 1 would be the tree's, 4.5 the scene's.
    ASSERT_TRUE(Load(R"("Guarding": {"type": "BehaviorTreeAsset",
        "variables": [{"name": "speed", "type": "Float", "float": 1}, {"name": "seen", "type": "Float"},
                      {"name": "target", "type": "Object"}],
        "root": {"CopyValue": {"from": {"name": "speed"}, "to": {"name": "seen"}}}})"))
        << library.lastError();
    ASSERT_TRUE(library.BuildScene(world, "scenes/guards.json")) << library.lastError();
    world.Step(kFrame);
    const BehaviorTree* tree = world.Find("Guard")->GetComponent<BehaviorTree>();
    ASSERT_NE(tree, nullptr);
    // CopyValue succeeds on its first update, so the tree would be finished after this frame if
    // restartWhenComplete did not keep it running.
    EXPECT_TRUE(tree->IsRunning());
    EXPECT_FLOAT_EQ(tree->GetVariable("seen")->floatValue, 4.5f);
    EXPECT_EQ(tree->GetVariable("target")->objectValue.Get(), world.Find("Post"));
}

TEST_F(BehaviorTreeDataTest, ATreeIsWrittenInTheFormItIsReadFrom)
{
    // "repeatForever" is left out here on purpose of the check below: the writer puts out its
    // default, false, between the two fields that were given.
    ASSERT_TRUE(Load(R"("T": {"type": "BehaviorTreeAsset", "variables": [{"name": "pause", "type": "Float", "float": 2}],
        "root": {"Sequence": {"children": [
            {"Repeat": {"count": 2, "endOnFailure": true, "child": {"Wait": {"duration": {"name": "pause"}}}}},
            {"Cooldown": {"duration": 1.5, "child": {"Inverter": {"child":
                {"Scripted": {"label": "a", "answers": ["Running", "Failure"]}}}}}}]}}})"))
        << library.lastError();
    const AssetType* type = types.FindAsset("BehaviorTreeAsset");
    const JsonValue written = type->write(*library.FindAsset("T"));
    // The indent of -1 gives text without spaces or line breaks, and the fragments searched for
    // below are spelled that way.
    const std::string text = WriteJson(written, -1);
    EXPECT_NE(text.find(R"("Repeat":{"count":2,"repeatForever":false,"endOnFailure":true,"child":{"Wait")"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("Scripted":{"label":"a","answers":["Running","Failure"]})"), std::string::npos) << text;

    // Reads the written value into an empty asset and writes that one again. Equal texts show that
    // reading kept everything the writer puts out, without comparing the tasks one by one.
    std::unique_ptr<Asset> again = type->create();
    LoadContext context("written.json", types);
    ASSERT_TRUE(type->read(*again, written, context, FieldPath{nullptr, "T"})) << context.error();
    EXPECT_EQ(WriteJson(type->write(*again), -1), text);
}

TEST_F(BehaviorTreeDataTest, ATreeWithoutAnAssetLogsAndStaysIdle)
{
    ASSERT_TRUE(Load(R"("T": {"type": "BehaviorTreeAsset", "root": {"Wait": {}}})"));
    // The library holds "T" but nothing called "Missing", so the component is left without a tree.
    BehaviorTree* tree = Run("Missing");
    world.StepFrames(3, kFrame);
    EXPECT_FALSE(tree->IsRunning());
    // Neither call may start the tree or repeat the message: three frames and two explicit
    // attempts still add up to one log line.
    tree->EnableBehavior();
    tree->Restart();
    EXPECT_FALSE(tree->IsRunning());
    EXPECT_EQ(log.Count("no tree asset to run"), 1);
}

} // namespace
} // namespace behaviortest

/*
 * Runs small trees of scripted tasks and checks two records of each run: the root's status after
 * every tick, and the order in which the tasks were reset, started and ended. The helpers paste
 * the trees together as JSON text, which the test loads into a fresh library, hands to a component
 * in a fresh world and steps frame by frame. The journal is shared by the cases, so it has to be
 * emptied before each tree is built.
 */
#include "BehaviorFixture.h"

#include "platform/core/Component.h"

using namespace engine;

namespace behaviortest {
namespace {

using BehaviorTreeTest = BehaviorTest;

// The answers are pasted in as raw JSON, so they must be quoted names parted by commas. Task("a",
// R + "," + S) yields "answers": ["Running","Success"].
std::string Task(const std::string& label, const std::string& answers)
{
    return R"({"Scripted": {"label": ")" + label + R"(", "answers": [)" + answers + "]}}";
}
// The quotes belong to the value, which lets these three be joined into a JSON list directly.
const std::string S = R"("Success")";
const std::string F = R"("Failure")";
const std::string R = R"("Running")";

// The children are complete JSON nodes already. A comma goes in front of each one but the first,
// so a single child gives a list without a stray comma.
std::string Composite(const std::string& kind, const std::vector<std::string>& children)
{
    std::string list;
    for (const std::string& child : children)
        list += (list.empty() ? "" : ", ") + child;
    return "{\"" + kind + R"(": {"children": [)" + list + "]}}";
}

std::string Letters(TaskStatus status)
{
    switch (status) {
    case TaskStatus::Running: return "R";
    case TaskStatus::Success: return "S";
    case TaskStatus::Failure: return "F";
    case TaskStatus::Inactive: return "-";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

struct TreeCase {
    const char* what;
    std::string root;
    int ticks;
    const char* statuses; // the root's status after each tick
    const char* journal;  // starts (+) and ends (-) of the tasks, in order
};

TEST_F(BehaviorTreeTest, CompositesAndDecoratorsFollowTheirRules)
{
    // Resets come first in each journal, even for tasks that never start, as "b0" in the failing
    // sequence shows. In the failing parallel, b answers Running and then Failure: b ends on tick
    // 2, and a, which is still running, is ended after it, hence "b- a-". A repeated child is
    // started anew but not reset, so its script moves on: until-failure reads S, S, F over three
    // ticks.
    const std::vector<TreeCase> cases = {
        {"a sequence runs its children in order and succeeds", Composite("Sequence", {Task("a", S), Task("b", S)}), 1,
         "S", "a0 b0 a+ a- b+ b-"},
        {"a sequence stops at the first failure", Composite("Sequence", {Task("a", F), Task("b", S)}), 1, "F",
         "a0 b0 a+ a-"},
        {"a sequence waits on a running child", Composite("Sequence", {Task("a", R + "," + S), Task("b", S)}), 2, "RS",
         "a0 b0 a+ a- b+ b-"},
        {"a selector stops at the first success", Composite("Selector", {Task("a", F), Task("b", S), Task("c", S)}), 1,
         "S", "a0 b0 c0 a+ a- b+ b-"},
        {"a selector fails when every child fails", Composite("Selector", {Task("a", F), Task("b", F)}), 1, "F",
         "a0 b0 a+ a- b+ b-"},
        {"a parallel runs all and succeeds when all have", Composite("Parallel", {Task("a", R + "," + S), Task("b", S)}),
         2, "RS", "a0 b0 a+ b+ b- a-"},
        {"a parallel fails with a child and ends the others",
         Composite("Parallel", {Task("a", R), Task("b", R + "," + F)}), 2, "RF", "a0 b0 a+ b+ b- a-"},
        {"an inverter swaps the result", R"({"Inverter": {"child": )" + Task("a", S) + "}}", 1, "F", "a0 a+ a-"},
        {"a repeat runs its child once a tick, count times", R"({"Repeat": {"count": 3, "child": )" + Task("a", S) + "}}",
         3, "RRS", "a0 a+ a- a+ a- a+ a-"},
        {"a repeat may end on a failure",
         R"({"Repeat": {"count": 5, "endOnFailure": true, "child": )" + Task("a", S + "," + F) + "}}", 2, "RF",
         "a0 a+ a- a+ a-"},
        {"until-failure succeeds when its child fails",
         R"({"UntilFailure": {"child": )" + Task("a", S + "," + S + "," + F) + "}}", 3, "RRS", "a0 a+ a- a+ a- a+ a-"},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the tree is built, or the resets at the head of the journal would
        // follow the previous case's entries.
        entries.clear();
        World fresh;
        TypeRegistry caseTypes;
        RegisterTestTasks(caseTypes);
        ContentLibrary caseLibrary(caseTypes);
        testsupport::TempFolder caseFolder;
        caseFolder.Write("build.json", R"({"scenes": []})");
        caseFolder.Write("assets/trees.json", R"({"T": {"type": "BehaviorTreeAsset", "root": )" + c.root + "}}");
        ASSERT_TRUE(caseLibrary.Load(caseFolder.path())) << caseLibrary.lastError();
        GameObject* object = fresh.CreateGameObject("Guard");
        // Between BeginBuild and EndBuild the new component is not woken yet, so it has its tree
        // by the time it wakes.
        fresh.BeginBuild();
        auto* tree = object->AddComponent<BehaviorTree>();
        tree->tree = caseLibrary.Find<BehaviorTreeAsset>("T");
        fresh.EndBuild();
        std::string statuses;
        for (int tick = 0; tick < c.ticks; ++tick) {
            fresh.Step(kFrame);
            statuses += Letters(tree->status());
        }
        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(Journal(), c.journal);
        // Each case has at least one tick, so there is a last letter to look at.
        EXPECT_EQ(tree->IsRunning(), statuses.back() == 'R');
    }
}

} // namespace
} // namespace behaviortest

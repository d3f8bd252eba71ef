/*
 * Runs small behavior trees and checks how they are paused, stopped, restarted, timed and ordered
 * within a frame. Trees are written as JSON, loaded through the fixture and started by Run. The
 * scripted tasks note their life in a shared journal: a label followed by 0 when the tree is set
 * up, + at the start of the task, - at its end, || on pausing and > on resuming. Tests clear the
 * journal after the first frame, where needed, to look only at what follows.
 */
#include "BehaviorFixture.h"

#include "platform/math/Vector3.h"

using namespace engine;

namespace behaviortest {
namespace {

using BehaviorTreeControlTest = BehaviorTest;

// The first step succeeds at once and the second stays running, so the tree does not complete and
// "b" is the task in progress whenever a test steps in.
const char* const kTwoSteps = R"("T": {"type": "BehaviorTreeAsset", "root": {"Sequence": {"children": [
    {"Scripted": {"label": "a", "answers": ["Success"]}},
    {"Scripted": {"label": "b", "answers": ["Running"]}}]}}})";

TEST_F(BehaviorTreeControlTest, StoppingEndsTheRunningTaskAndPausingKeepsIt)
{
    ASSERT_TRUE(Load(kTwoSteps)) << library.lastError();
    BehaviorTree* tree = Run("T");
    world.Step(kFrame);
    entries.clear();

    // True asks for a pause: the task is told once, and three frames add nothing more.
    tree->DisableBehavior(true);
    world.StepFrames(3, kFrame);
    EXPECT_EQ(Journal(), "b||");
    EXPECT_TRUE(tree->IsPaused());
    tree->EnableBehavior();
    world.Step(kFrame);
    EXPECT_EQ(Journal(), "b|| b>");
    EXPECT_TRUE(tree->IsRunning());

    // Without the argument it stops for good, and the running task is ended within the call,
    // before another frame.
    tree->DisableBehavior();
    EXPECT_EQ(Journal(), "b|| b> b-");
    EXPECT_FALSE(tree->IsRunning());
    world.StepFrames(3, kFrame);
    EXPECT_EQ(Journal(), "b|| b> b-") << "a stopped tree does not tick";
}

TEST_F(BehaviorTreeControlTest, RestartStartsAgainFromTheRoot)
{
    ASSERT_TRUE(Load(kTwoSteps)) << library.lastError();
    BehaviorTree* tree = Run("T");
    world.Step(kFrame);
    entries.clear();
    tree->Restart();
    world.Step(kFrame);
    // The running task is ended first; then all tasks are set up again and the sequence begins at
    // "a", not at the step where it was.
    EXPECT_EQ(Journal(), "b- a0 b0 a+ a- b+");
    EXPECT_TRUE(tree->IsRunning());
}

TEST_F(BehaviorTreeControlTest, DisablingTheComponentStopsOrPausesAsItSays)
{
    ASSERT_TRUE(Load(kTwoSteps)) << library.lastError();
    for (const bool pauseWhenDisabled : {false, true}) {
        SCOPED_TRACE(pauseWhenDisabled ? "pauses" : "stops");
        BehaviorTree* tree = Run("T");
        // Has to be set before the component is disabled, as that is when it decides between "b||"
        // and "b-".
        tree->pauseWhenDisabled = pauseWhenDisabled;
        world.Step(kFrame);
        entries.clear();
        tree->SetEnabled(false);
        EXPECT_EQ(Journal(), pauseWhenDisabled ? "b||" : "b-");
        tree->SetEnabled(true);
        world.Step(kFrame);
        EXPECT_EQ(Journal(), pauseWhenDisabled ? "b|| b>" : "b- a0 b0 a+ a- b+");
        // Clears away this pass's tree and steps a frame, so that only one tree writes to the
        // journal in the next pass.
        world.Destroy(&tree->gameObject());
        world.Step(kFrame);
    }
}

TEST_F(BehaviorTreeControlTest, TasksAndCodeShareTheTreeVariables)
{
    ASSERT_TRUE(Load(R"("T": {"type": "BehaviorTreeAsset",
        "variables": [{"name": "speed", "type": "Float", "float": 2}, {"name": "seen", "type": "Float"}],
        "root": {"Sequence": {"children": [
            {"CopyValue": {"from": {"name": "speed"}, "to": {"name": "seen"}}},
            {"Scripted": {"label": "hold", "answers": ["Running"]}}]}}})"))
        << library.lastError();
    // The "hold" task keeps the tree from completing, so the copy runs once per start and "seen"
    // changes again only after Restart.
    BehaviorTree* first = Run("T", true);
    BehaviorTree* second = Run("T", true);
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(first->GetVariable("seen")->floatValue, 2.0f) << "the asset's starting value";

    ASSERT_TRUE(first->SetVariableValue("speed", 7.5f));
    // Restarting keeps the variables: the copy now reads 7.5 and not the asset's 2.
    first->Restart();
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(first->GetVariable("seen")->floatValue, 7.5f);
    EXPECT_FLOAT_EQ(second->GetVariable("seen")->floatValue, 2.0f) << "each tree has variables of its own";

    // Types must match exactly; the int is refused, not converted.
    EXPECT_FALSE(first->SetVariableValue("speed", 3)) << "an int into a float variable";
    EXPECT_FALSE(first->SetVariableValue("missing", 1.0f));
    EXPECT_EQ(first->GetVariable("missing"), nullptr);
    EXPECT_EQ(log.Count("holds another type"), 1);
    // One line from setting the missing variable and one from reading it.
    EXPECT_EQ(log.Count("no variable \"missing\""), 2);
}

TEST_F(BehaviorTreeControlTest, ATimedTreeStandsStillAtTimeScaleZero)
{
    ASSERT_TRUE(Load(R"("T": {"type": "BehaviorTreeAsset", "root": {"Sequence": {"children": [
        {"Wait": {"duration": {"value": 0.5}}}, {"Scripted": {"label": "after", "answers": ["Running"]}}]}}},
        "C": {"type": "BehaviorTreeAsset", "root": {"Cooldown": {"duration": 1, "child":
            {"Scripted": {"label": "shot", "answers": ["Success"]}}}}})"))
        << library.lastError();
    Run("T");
    // This tree restarts on completion, so a second shot depends on the cooldown alone.
    Run("C", true);
    world.time.timeScale = 0.0f;
    world.StepFrames(120, kFrame);
    EXPECT_EQ(Journal(), "after0 shot0 shot+ shot-") << "the wait never ends, the cooldown never cools";

    world.time.timeScale = 1.0f;
    // 40 frames are 0.67 s: past the wait of 0.5 s but short of the one-second cooldown. The next
    // 30 bring it to 1.17 s.
    world.StepFrames(40, kFrame);
    EXPECT_EQ(Journal(), "after0 shot0 shot+ shot- after+") << "half a second later";
    world.StepFrames(30, kFrame);
    EXPECT_EQ(Journal(), "after0 shot0 shot+ shot- after+ shot+ shot-") << "a second after the first shot";
}

TEST_F(BehaviorTreeControlTest, ARandomSelectorTriesItsChildrenInVaryingOrder)
{
    ASSERT_TRUE(Load(R"("T": {"type": "BehaviorTreeAsset", "root": {"RandomSelector": {"children": [
        {"Scripted": {"label": "a", "answers": ["Failure"]}}, {"Scripted": {"label": "b", "answers": ["Failure"]}},
        {"Scripted": {"label": "c", "answers": ["Success"]}}]}}})"))
        << library.lastError();
    BehaviorTree* tree = Run("T", true);
    entries.clear();
    int firstTried[3] = {0, 0, 0};
    for (int run = 0; run < 60; ++run) {
        entries.clear();
        // No child answers Running, so one step is one complete run of the tree.
        world.Step(kFrame);
        ASSERT_EQ(tree->status(), TaskStatus::Success);
        ASSERT_FALSE(entries.empty());
        // The first entry is the start of the child tried first, and its label's letter gives the
        // index. This relies on an automatic restart not writing the set-up entries again, as they
        // would come first.
        ++firstTried[entries.front()[0] - 'a'];
        EXPECT_EQ(entries.back(), "c-") << "it stops at the child that succeeds";
    }
    // An even choice gives each child about 20 of the 60 runs, so a bound of 5 leaves ample room
    // for chance.
    for (int count : firstTried)
        EXPECT_GT(count, 5);
}

TEST_F(BehaviorTreeControlTest, TreesTickAfterUpdateInTheSameFrame)
{
    ASSERT_TRUE(Load(R"("T": {"type": "BehaviorTreeAsset",
        "variables": [{"name": "speed", "type": "Float"}, {"name": "seen", "type": "Float"}],
        "root": {"CopyValue": {"from": {"name": "speed"}, "to": {"name": "seen"}}}})"))
        << library.lastError();
    // Sets the tree's variable in Update; the tree copies it in the same frame.
    struct Setter : Component {
        BehaviorTree* tree = nullptr;
        void Update() override { tree->SetVariableValue("speed", static_cast<float>(time().frameCount)); }
    };
    // The copy completes within a tick, so the tree must restart to run again in each frame.
    BehaviorTree* tree = Run("T", true);
    tree->gameObject().AddComponent<Setter>()->tree = tree;
    world.StepFrames(5, kFrame);
    // In the fifth frame Update writes 5 before the tree copies it. Had the tree ticked first, it
    // would still hold the 4 of the frame before.
    EXPECT_FLOAT_EQ(tree->GetVariable("seen")->floatValue, 5.0f);
}

} // namespace
} // namespace behaviortest

/*
 * Drives an Animator through a small in-memory controller and checks its state changes, clip
 * events, behaviours and hand IK against hand-computed times. Most tests share one fixture, whose
 * constructor builds a single layer with Idle, Run, Shoot and Reload; a test edits that
 * controller, hands it over with Begin, then moves time on. Stepping the World applies time scale
 * and the frame loop, while calling Advance directly gives the animator an exact number of
 * seconds. Results come back through the animator's getters, a Recorder component, a text log or
 * captured log lines. The IK tests build a separate world in which a target moves late in the
 * frame.
 */
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorIKHandler.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/data/RecordJson.h"
#include "platform/data/TypeRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The name is moved into the state first and the clip name copied from there, since the parameter
// is spent after the move. State and clip therefore share one name.
AnimatorState MakeState(std::string name, float length, bool loop)
{
    AnimatorState state;
    state.name = std::move(name);
    state.clip.name = state.name;
    state.clip.length = length;
    state.clip.loop = loop;
    return state;
}

// An empty condition list is allowed; the tests that pass one also set hasExitTime, so the clip's
// progress alone decides when the transition is taken.
AnimatorTransition To(std::string destination, std::vector<AnimatorCondition> conditions)
{
    AnimatorTransition transition;
    transition.destination = std::move(destination);
    transition.conditions = std::move(conditions);
    return transition;
}

// Counts the events a clip sends and records enter/update/exit of behaviours.
class Recorder : public Component {
public:
    void Reload() { ++reloads; }
    void Eject() { ++ejects; }
    // Keeps the integer of each event rather than a count, so a test can tell which event fired
    // and in what order.
    void Shell(const AnimationEvent& event) { shells.push_back(event.intParameter); }

    int reloads = 0;
    int ejects = 0;
    std::vector<int> shells;
};

// Holds the log by reference, so several behaviours write into one list and their relative order
// can be compared. The log has to outlive the calls made on the behaviour.
class RecordingBehaviour : public StateMachineBehaviour {
public:
    RecordingBehaviour(std::vector<std::string>& log, std::string state) : log_(log), state_(std::move(state)) {}
    void OnStateEnter(Animator&, int) override { log_.push_back("enter " + state_); }
    void OnStateUpdate(Animator&, int) override
    {
        // Repeated updates of one state collapse into a single line, so expected logs don't depend
        // on the frame count. Ten frames in Idle give one "update Idle"; when two states update in
        // turn, the last line differs each time and the lines alternate.
        if (log_.empty() || log_.back() != "update " + state_)
            log_.push_back("update " + state_);
    }
    void OnStateExit(Animator&, int) override { log_.push_back("exit " + state_); }

private:
    std::vector<std::string>& log_;
    std::string state_;
};

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest()
    {
        // Order matters: tests reach "Running" as parameters[0]. "Clip" fills in the 0.0f only to
        // get to the integer default behind it, 3, which the IntNotEqual case and the defaults
        // test rely on.
        controller.parameters = {{"Running", AnimatorParameterType::Bool},
                                 {"Fire", AnimatorParameterType::Trigger},
                                 {"Speed", AnimatorParameterType::Float},
                                 {"Clip", AnimatorParameterType::Int, 0.0f, 3}};
        AnimatorLayer base;
        base.name = "Base";
        base.states = {MakeState("Idle", 1.0f, true), MakeState("Run", 0.5f, true), MakeState("Shoot", 0.25f, false),
                       MakeState("Reload", 2.0f, false)};
        object = world.CreateGameObject("Gun");
        recorder = object->AddComponent<Recorder>();
        animator = object->AddComponent<Animator>();
        // The list of layers is still empty here, so layer() creates the entry that the base layer
        // is then assigned to. The animator gets no controller yet, which leaves a test free to
        // edit states first.
        layer() = base;
    }

    AnimatorLayer& layer() { return controller.layers.empty() ? controller.layers.emplace_back() : controller.layers[0]; }
    // Returns a reference into the controller, so edits through it change what the animator will
    // play. A misspelt name throws, which GoogleTest reports as a failure of that test instead of
    // letting it run on the wrong state.
    AnimatorState& state(std::string_view name)
    {
        for (AnimatorState& s : layer().states)
            if (s.name == name)
                return s;
        throw std::logic_error("no such state");
    }
    // Passes the address of the fixture's controller. Tests finish adding transitions, layers and
    // clip events before calling it.
    void Begin() { animator->SetController(&controller); }

    World world;
    AnimatorController controller;
    GameObject* object = nullptr;
    Recorder* recorder = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndAdvancesItsNormalisedTime)
{
    // With no default named, the other tests start in Idle, the first state of the layer.
    layer().defaultState = "Run";
    Begin();
    world.StepFrames(15, kFrame); // a quarter second of a half-second loop
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
    // 15 frames are 0.25 s, half of Run's 0.5 s.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.5f, 1e-4f);
    animator->speed = 2.0f;
    world.StepFrames(15, kFrame);
    // At double speed the next 0.25 s count as 0.5 s, one whole loop, so 0.5 becomes 1.5.
    // Normalised time keeps counting past 1 rather than wrapping, and the whole part is the number
    // of loops done.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 1.5f, 1e-4f);
}

// One row of the parameterised test: the condition to put on the transition and the call that
// makes it true. The setter is a plain function pointer, so its lambda can't capture anything and
// gets the animator as its argument.
struct ParameterCase {
    const char* name;
    AnimatorCondition condition;
    void (*set)(Animator&);
    // Needed by the IfNot row: "Running" is false by default, so that condition would already hold
    // before the setter ran.
    bool runningAtStart = false;
};

class AnimatorTransitionTest : public AnimatorTest, public testing::WithParamInterface<ParameterCase> {};

TEST_P(AnimatorTransitionTest, TakesATransitionOnlyOnceItsConditionHolds)
{
    state("Idle").transitions.push_back(To("Run", {GetParam().condition}));
    controller.parameters[0].defaultBool = GetParam().runningAtStart;
    Begin();
    // The idle frames prove that the condition is false at the start; without them a transition
    // that ignores its condition would pass too.
    world.StepFrames(3, kFrame);
    ASSERT_EQ(animator->GetCurrentStateName(), "Idle");
    GetParam().set(*animator);
    // One step is enough because the transition has neither an exit time nor a duration set, so
    // the switch is complete within the frame.
    world.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
}

// Each threshold is picked so that the default value fails it and the setter's value meets it.
// Speed starts at 0, which is not below -0.5, but -1 is; Clip starts at 3, so "not equal to 3" is
// false until it becomes 4. The last lambda turns the row's name into the test's suffix, so names
// must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Parameters, AnimatorTransitionTest,
    testing::Values(
        ParameterCase{"BoolIf", {"Running", AnimatorConditionMode::If}, [](Animator& a) { a.SetBool("Running", true); }},
        ParameterCase{"BoolIfNot", {"Running", AnimatorConditionMode::IfNot},
                      [](Animator& a) { a.SetBool("Running", false); }, true},
        ParameterCase{"Trigger", {"Fire", AnimatorConditionMode::If}, [](Animator& a) { a.SetTrigger("Fire"); }},
        ParameterCase{"FloatGreater", {"Speed", AnimatorConditionMode::Greater, 0.5f},
                      [](Animator& a) { a.SetFloat("Speed", 0.6f); }},
        ParameterCase{"FloatLess", {"Speed", AnimatorConditionMode::Less, -0.5f},
                      [](Animator& a) { a.SetFloat("Speed", -1.0f); }},
        ParameterCase{"IntEquals", {"Clip", AnimatorConditionMode::Equals, 7.0f},
                      [](Animator& a) { a.SetInteger("Clip", 7); }},
        ParameterCase{"IntNotEqual", {"Clip", AnimatorConditionMode::NotEqual, 3.0f},
                      [](Animator& a) { a.SetInteger("Clip", 4); }}),
    [](const testing::TestParamInfo<ParameterCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, BoolDefaultsAndIntDefaultsComeFromTheController)
{
    controller.parameters[0].defaultBool = true;
    Begin();
    EXPECT_TRUE(animator->GetBool("Running"));
    EXPECT_EQ(animator->GetInteger("Clip"), 3);
    // A trigger can be read through GetBool, and reads false until it is set.
    EXPECT_FALSE(animator->GetBool("Fire"));
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt)
{
    state("Idle").transitions.push_back(To("Shoot", {{"Fire", AnimatorConditionMode::If}}));
    state("Shoot").transitions.push_back(To("Idle", {}));
    state("Shoot").transitions.back().hasExitTime = true;
    Begin();
    animator->SetTrigger("Fire");
    world.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Shoot");
    EXPECT_FALSE(animator->GetBool("Fire"));
    // 30 frames are 0.5 s: Shoot ends after 0.25 s and Idle has the rest. Had the trigger survived
    // its first use, Idle would have gone straight back to Shoot and the last check would fail.
    world.StepFrames(30, kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle"); // back after its exit time, and stays
}

TEST_F(AnimatorTest, AResetTriggerIsNotTaken)
{
    state("Idle").transitions.push_back(To("Shoot", {{"Fire", AnimatorConditionMode::If}}));
    Begin();
    animator->SetTrigger("Fire");
    animator->ResetTrigger("Fire");
    // Several frames are stepped so that a trigger acted on late would show up as well.
    world.StepFrames(5, kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeHoldsATransitionUntilTheSourceHasPlayedThatFar)
{
    // "Running" is false throughout, so the condition holds from the first frame and the exit time
    // is the one thing holding the transition back.
    AnimatorTransition out = To("Idle", {{"Running", AnimatorConditionMode::IfNot}});
    out.hasExitTime = true;
    out.exitTime = 0.5f; // a second into the two-second reload
    state("Reload").transitions.push_back(out);
    Begin();
    animator->Play("Reload");
    // 0.9 s of a two-second clip is 0.45, short of the 0.5 exit time. Seven more frames make 61,
    // about 1.017 s or 0.508, a frame beyond the boundary so that rounding can't decide the
    // result.
    world.StepFrames(54, kFrame); // 0.9 s
    EXPECT_EQ(animator->GetCurrentStateName(), "Reload");
    world.StepFrames(7, kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ALoopingStateWithAnExitTimeLeavesOnlyAsALoopPassesIt)
{
    AnimatorTransition out = To("Shoot", {{"Running", AnimatorConditionMode::If}});
    out.hasExitTime = true;
    out.exitTime = 0.9f; // of the one-second idle loop
    state("Idle").transitions.push_back(out);
    Begin();
    // Idle stands at 1.0 here. Setting the bool now must not release it at once, although 1.0 is
    // greater than 0.9: the exit point has to be crossed again, at 1.9.
    world.StepFrames(60, kFrame); // past the first 0.9 with the bool still false
    animator->SetBool("Running", true);
    world.StepFrames(30, kFrame); // 1.5 s: not yet at 1.9
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // Brings the total to 120 frames, or 2.0 loops, which crosses 1.9 with the bool set.
    world.StepFrames(30, kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Shoot");
}

TEST_F(AnimatorTest, ACrossFadeKeepsTheSourceCurrentUntilItEnds)
{
    AnimatorTransition toRun = To("Run", {{"Running", AnimatorConditionMode::If}});
    toRun.duration = 0.25f;
    state("Idle").transitions.push_back(toRun);
    Begin();
    animator->SetBool("Running", true);
    // The first step only starts the fade: Idle is still reported as current and Run as next. The
    // 15 frames after it add up to the 0.25 s duration, and Run then takes over as current.
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetNextStateName(), "Run");
    world.StepFrames(15, kFrame);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButNotThemselvesUnlessAllowed)
{
    layer().anyStateTransitions.push_back(To("Shoot", {{"Running", AnimatorConditionMode::If}}));
    Begin();
    animator->Play("Reload");
    animator->SetBool("Running", true);
    world.Step(kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Shoot");
    world.StepFrames(6, kFrame); // 0.1 s: no restart while the bool stays true
    // 0.1 s of a 0.25 s clip is 0.4, counted from zero at the end of the step that entered Shoot.
    // If the any-state transition kept re-entering its own destination, the time would stay near
    // zero.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.4f, 1e-3f);
}

TEST_F(AnimatorTest, PlayStartsAStateAtANormalisedTimeOnEveryLayerThatHasIt)
{
    AnimatorLayer upper;
    upper.name = "Upper";
    upper.states = {MakeState("Aim", 1.0f, true), MakeState("Reload", 2.0f, false)};
    // Gives both layers a state called Reload, while Aim exists on the upper one alone.
    controller.layers.push_back(upper);
    Begin();
    // Layer -1 addresses the layers that have the state, here both, and 0.4 is a fraction of the
    // clip rather than seconds. With an explicit layer, as for Aim below, the other layer keeps
    // its state.
    animator->Play("Reload", -1, 0.4f);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Reload");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Reload");
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(1), 0.4f);
    animator->Play("Aim", 1);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Reload");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Aim");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored)
{
    Begin();
    LogCapture log;
    // "Jump" is used wrongly six times through two different setters, yet one line is expected:
    // the warning is remembered by name, not by the kind of call.
    for (int i = 0; i < 3; ++i) {
        animator->Play("Dance");
        animator->SetFloat("Jump", 1.0f);
        animator->SetTrigger("Jump");
    }
    EXPECT_EQ(log.Count("unknown state \"Dance\""), 1);
    EXPECT_EQ(log.Count("unknown parameter \"Jump\""), 1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

class AnimatorEventTest : public AnimatorTest {
protected:
    void AddEvents()
    {
        AnimationClip& clip = state("Idle").clip; // one-second loop
        // Listed out of time order on purpose, so firing order can't lean on the order in the
        // list.
        clip.events = {{0.5f, "EjectCase"}, {0.1f, "Reload"}};
        animator->AddEventHandler("Reload", recorder, &Recorder::Reload);
        animator->AddEventHandler("EjectCase", recorder, &Recorder::Eject);
        Begin();
    }
};

TEST_F(AnimatorEventTest, EventsFireOncePerPassAlsoWhenOneStepJumpsOverSeveral)
{
    AddEvents();
    animator->Advance(0.05f);
    EXPECT_EQ(recorder->reloads, 0);
    // An event at the end of a step belongs to that step. The next one, from 0.1 to 0.3, leaves
    // its start point out, so the count stays at 1.
    animator->Advance(0.05f); // lands exactly on 0.1
    EXPECT_EQ(recorder->reloads, 1);
    animator->Advance(0.2f);
    EXPECT_EQ(recorder->reloads, 1);
    // Reload is met at 1.1 and 2.1, while 3.1 lies beyond the end, which takes its count from 1 to
    // 3. EjectCase is met at 0.5, 1.5 and 2.5.
    animator->Advance(2.75f); // 0.3 -> 3.05: three loops' worth of both events
    EXPECT_EQ(recorder->reloads, 3);
    EXPECT_EQ(recorder->ejects, 3);
}

TEST_F(AnimatorEventTest, EventsFireInTimeOrderAcrossALoop)
{
    AnimationClip& clip = state("Idle").clip;
    // The integers name the events: 1 at 0.1 s, 2 at 0.2 s, 9 at 0.9 s. The first step gives 1, 2;
    // the second crosses the loop's end and gives 9, then 1 again from the new pass.
    clip.events = {{0.2f, "Shell", 0.0f, 2}, {0.9f, "Shell", 0.0f, 9}, {0.1f, "Shell", 0.0f, 1}};
    animator->AddEventHandler("Shell", recorder, &Recorder::Shell);
    Begin();
    animator->Advance(0.85f);
    animator->Advance(0.3f); // 0.85 -> 1.15
    EXPECT_EQ(recorder->shells, (std::vector<int>{1, 2, 9, 1}));
}

TEST_F(AnimatorEventTest, AnEventAtTheStartFiresWhenTheStateIsEntered)
{
    // An event at time zero has no earlier moment from which a step could cross it, so it has to
    // fire on entry.
    state("Reload").clip.events = {{0.0f, "Reload"}};
    animator->AddEventHandler("Reload", recorder, &Recorder::Reload);
    Begin();
    animator->Play("Reload");
    world.StepFrames(3, kFrame);
    EXPECT_EQ(recorder->reloads, 1);
    // Playing the state that is already current restarts it, and that counts as a fresh entry, so
    // the event fires again.
    animator->Play("Reload");
    world.Step(kFrame);
    EXPECT_EQ(recorder->reloads, 2);
}

TEST_F(AnimatorEventTest, NoEventFiresAtTimeScaleZero)
{
    AddEvents();
    world.time.timeScale = 0.0f;
    world.StepFrames(600, kFrame);
    EXPECT_EQ(recorder->reloads, 0);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.0f);
}

TEST_F(AnimatorEventTest, EventsFireOnceAtAnyTimeScale)
{
    AddEvents();
    world.time.timeScale = 0.05f;
    // 1200 frames of 1/60 s at scale 0.05 add up to one scaled second, a single pass over both
    // events however small the steps are.
    world.StepFrames(1200, kFrame); // 20 real seconds: one scaled second
    EXPECT_EQ(recorder->reloads, 1);
    EXPECT_EQ(recorder->ejects, 1);
    world.time.timeScale = 20.0f;
    // Six frames at scale 20 are about 0.33 s each and run from 1.0 to 3.0, crossing Reload at 1.1
    // and 2.1.
    world.StepFrames(6, kFrame); // two more scaled seconds in a few big steps
    EXPECT_EQ(recorder->reloads, 3);
}

TEST_F(AnimatorEventTest, AnUnscaledAnimatorKeepsPlayingAtTimeScaleZero)
{
    AddEvents();
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    world.time.timeScale = 0.0f;
    // 12 frames are 0.2 real seconds, past the event at 0.1 though scaled time stands still.
    world.StepFrames(12, kFrame);
    EXPECT_EQ(recorder->reloads, 1);
}

TEST_F(AnimatorEventTest, AnEventThatReplaysItsStateStopsTheRestOfThatPass)
{
    // Like a shotgun inserting shells: every end-of-clip event restarts the clip part way.
    state("Reload").clip.events = {{1.9f, "Reload"}};
    // Two handlers end up under the name "Reload" and both run for one event: this one counts, and
    // the replayer added later restarts the clip.
    animator->AddEventHandler("Reload", recorder, &Recorder::Reload);
    Begin();
    animator->Play("Reload");
    world.Step(kFrame);
    struct Replayer : Component {
        Animator* animator = nullptr;
        Recorder* recorder = nullptr;
        void Replay()
        {
            // Restarts at half of the two-second clip, so at 1.0 s, while event times such as 1.9
            // are in seconds. The limit ends the chain after the third count.
            if (recorder->reloads < 3)
                animator->Play("Reload", -1, 0.5f);
        }
    };
    auto* replayer = object->AddComponent<Replayer>();
    replayer->animator = animator;
    replayer->recorder = recorder;
    animator->AddEventHandler("Reload", replayer, &Replayer::Replay);
    // The event at 1.9 s sends the clip back to 1.0 s, and the remainder of the ten seconds is
    // dropped. Playing it out from the new position would reach 1.9 again and count more than one
    // reload.
    animator->Advance(10.0f); // one huge step: the replay cuts it short
    EXPECT_EQ(recorder->reloads, 1);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.5f);
    world.StepFrames(60, kFrame); // 0.9 s more: the next shell
    EXPECT_EQ(recorder->reloads, 2);
}

TEST_F(AnimatorEventTest, AnEventWithoutAHandlerIsLoggedOnce)
{
    state("Idle").clip.events = {{0.1f, "Cocking"}};
    Begin();
    LogCapture log;
    // Crosses the event at 0.1, 1.1 and 2.1, so the single log line shows that repeats are
    // silenced.
    animator->Advance(3.0f);
    EXPECT_EQ(log.Count("no handler for animation event \"Cocking\""), 1);
}

TEST_F(AnimatorEventTest, AHandlerOfADestroyedComponentIsNotCalled)
{
    AddEvents();
    // No frame is stepped afterwards, so the recorder's memory is still valid and its count
    // readable. The animator must notice the pending destruction itself rather than rely on the
    // object being gone.
    world.Destroy(recorder); // freed only at the end of the frame
    animator->Advance(0.2f);
    EXPECT_EQ(recorder->reloads, 0);
}

// A weapon above the animated model, exposing its steps to animation events the way the
// game's registration does.
class Gun : public Component {
public:
    void Reload() { ++reloads; }
    void AddShells(int count) { shells += count; }
    int reloads = 0;
    int shells = 0;
};

TEST_F(AnimatorEventTest, AnEventNoHandlerTakesCallsTheRegisteredOperationOnAParent)
{
    // The animator is handed no registry of its own, so the operations are registered in the
    // global one, under the same names as the events.
    TypeRegistry::Global().AddComponent<Gun>().Operation("Reload", &Gun::Reload).Operation("AddShells", &Gun::AddShells);
    GameObject* weapon = world.CreateGameObject("Weapon");
    Gun* gun = weapon->AddComponent<Gun>();
    // The weapon is the parent of the animated object, so the lookup has to climb from the
    // animator's object to find Gun.
    object->transform().SetParent(&weapon->transform());
    state("Idle").clip.events = {{0.1f, "Reload"}, {0.2f, "AddShells", 0.0f, 2}};
    Begin();
    LogCapture log;
    animator->Advance(1.25f); // two passes of the first event, one of the second
    EXPECT_EQ(gun->reloads, 2);
    // AddShells is crossed at 0.2 and 1.2, and its integer parameter, 2, is passed as the count
    // each time.
    EXPECT_EQ(gun->shells, 4);
    // An event that a registered operation takes counts as handled and must not be reported as
    // lacking a handler.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorEventTest, AControllerReadFromDesignerDataPlays)
{
    constexpr std::string_view kJson = R"({
        "parameters": [{"name": "Fire", "type": "Trigger"}],
        "layers": [{
            "name": "Base",
            "states": [
                {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": true}},
                {"name": "Shoot", "clip": {"name": "Shoot", "length": 0.25,
                    "events": [{"time": 0.1, "functionName": "EjectCase"}]}}
            ],
            "anyStateTransitions": [{"destination": "Shoot", "conditions": [{"parameter": "Fire", "mode": "If"}]}]
        }]
    })";
    AnimatorController designed;
    ASSERT_TRUE(ReadRecordJson(kJson, designed, "gun_controller.json"));
    animator->AddEventHandler("EjectCase", recorder, &Recorder::Eject);
    animator->SetController(&designed);
    animator->SetTrigger("Fire");
    // The first step enters Shoot; the nine after it are 0.15 s, past the event at 0.1 s but short
    // of the clip's 0.25 s end.
    world.StepFrames(10, kFrame);
    EXPECT_EQ(animator->GetCurrentStateName(), "Shoot");
    EXPECT_EQ(recorder->ejects, 1);
}

TEST(AnimatorDataTest, AnUnknownConditionModeIsALoadError)
{
    LogCapture log;
    AnimatorController designed;
    EXPECT_FALSE(ReadRecordJson(R"({"layers": [{"anyStateTransitions": [{"conditions": [{"mode": "Sometimes"}]}]}]})",
                                designed, "bad.json"));
    // The message leads from the file name through each list index down to the faulty field, so a
    // designer can find the entry.
    EXPECT_TRUE(log.Contains("bad.json: layers[0].anyStateTransitions[0].conditions[0].mode"));
}

class AnimatorBehaviourTest : public AnimatorTest {
protected:
    // Hides the base class's Begin, which is why that one is called by its qualified name below.
    // The argument is the length of the fade from Shoot back to Idle; zero gives a hard cut.
    void Begin(float fadeBack)
    {
        state("Idle").transitions.push_back(To("Shoot", {{"Fire", AnimatorConditionMode::If}}));
        AnimatorTransition back = To("Idle", {});
        back.hasExitTime = true;
        back.duration = fadeBack;
        state("Shoot").transitions.push_back(back);
        AnimatorTest::Begin();
        // The behaviours are attached after the controller is set, yet the tests expect "enter
        // Idle" first in the log, so the initial state's entry must still reach them.
        animator->AddBehaviour<RecordingBehaviour>("Idle", 0, log, std::string("Idle"));
        animator->AddBehaviour<RecordingBehaviour>("Shoot", 0, log, std::string("Shoot"));
    }
    // Gives the first match, or -1 when the line is absent. An "exit Shoot" that never came
    // therefore fails a greater-than check.
    int IndexOf(std::string_view line) const
    {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == line)
                return static_cast<int>(i);
        return -1;
    }

    std::vector<std::string> log;
};

TEST_F(AnimatorBehaviourTest, BehavioursAreEnteredUpdatedAndExitedInOrder)
{
    Begin(0.0f);
    world.StepFrames(2, kFrame);
    animator->SetTrigger("Fire");
    world.StepFrames(30, kFrame); // shoot for a quarter second, then back
    // Shoot fills 15 of the 30 frames and Idle the rest; with updates collapsed, each stay in a
    // state leaves one update line. An exit comes before the entry that follows it.
    EXPECT_EQ(log, (std::vector<std::string>{"enter Idle", "update Idle", "exit Idle", "enter Shoot", "update Shoot",
                                             "exit Shoot", "enter Idle", "update Idle"}));
}

TEST_F(AnimatorBehaviourTest, DuringACrossFadeBothStatesUpdateAndTheSourceExitsLast)
{
    Begin(0.1f);
    animator->SetTrigger("Fire");
    world.StepFrames(40, kFrame);
    // The search skips element 0, the entry at the start, to find the return to Idle. A failed
    // search yields the log's size, which the assertion catches before the index is used.
    const int secondEnter = static_cast<int>(std::find(log.begin() + 1, log.end(), "enter Idle") - log.begin());
    ASSERT_LT(secondEnter, static_cast<int>(log.size()));
    EXPECT_EQ(log[secondEnter + 1], "update Idle");
    EXPECT_EQ(log[secondEnter + 2], "update Shoot"); // the fading source still updates
    EXPECT_GT(IndexOf("exit Shoot"), secondEnter + 2);
    EXPECT_EQ(log.back(), "update Idle");
}

TEST_F(AnimatorTest, HandGoalsAreKeptWithClampedWeights)
{
    animator->SetIKPosition(AvatarIKGoal::LeftHand, {1.0f, 2.0f, 3.0f});
    // Weights are limited to 1, so 1.5 is stored as 1. Position and rotation weights are separate
    // for each hand: the right hand's position weight stays 0. None of this needs a controller.
    animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.5f);
    animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 0.25f);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.25f);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill)
{
    Begin();
    animator->SetEnabled(false);
    world.StepFrames(30, kFrame);
    EXPECT_FLOAT_EQ(animator->GetCurrentNormalizedTime(), 0.0f);
    // Time spent disabled is not caught up: of the 60 frames stepped, only the last 30 count,
    // which is 0.5 of the one-second loop.
    animator->SetEnabled(true);
    world.StepFrames(30, kFrame);
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.5f, 1e-4f);
}

// ---- the inverse-kinematics pass ----------------------------------------------------------

// Moves to 'to' in LateUpdate, after the animation step of the frame.
class LateMover : public Component {
public:
    Vector3 to;
    void LateUpdate() override { transform().SetPosition(to); }
};

// Sets the right-hand goal to the target in the pass.
class HandPinner : public Component, public IAnimatorIKHandler {
public:
    Handle<GameObject> target;
    float weight = 1.0f;
    int passes = 0;
    // Reads the target's position inside the pass, so the goal reflects where LateUpdate has just
    // put it. Nobody registers this handler; it sits on the same object as the Animator, which
    // finds it there.
    void OnAnimatorIK(int) override
    {
        ++passes;
        auto* animator = GetComponent<Animator>();
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
        animator->SetIKPosition(AvatarIKGoal::RightHand, target->transform().position());
    }
};

class AnimatorIKTest : public testing::Test {
protected:
    AnimatorIKTest()
    {
        world.BeginBuild();
        target = world.CreateGameObject("Grip");
        mover = target->AddComponent<LateMover>();
        GameObject* arms = world.CreateGameObject("Arms");
        arms->transform().SetPosition({0.0f, 0.0f, 1.0f});
        bone = world.CreateGameObject("RightHand");
        // Attached with false so the bone keeps its local pose at the parent's origin. Its rest
        // position in the world is then (0, 0, 1), that of the arms.
        bone->transform().SetParent(&arms->transform(), false);
        auto* animator = arms->AddComponent<Animator>();
        animator->rightHandBone = bone;
        pinner = arms->AddComponent<HandPinner>();
        pinner->target = target;
        world.EndBuild();
    }

    World world;
    GameObject* target = nullptr;
    LateMover* mover = nullptr;
    GameObject* bone = nullptr;
    HandPinner* pinner = nullptr;
};

TEST_F(AnimatorIKTest, TheHandBoneReachesAGoalThatMovedInLateUpdateOfTheSameFrame)
{
    // Each position gets a single frame, so a bone that lagged one frame behind would miss the
    // goal by the whole distance.
    for (const Vector3 to : {Vector3{1.0f, 2.0f, 3.0f}, Vector3{-1.0f, 0.5f, 0.0f}}) {
        mover->to = to;
        world.Step(kFrame);
        EXPECT_NEAR(Vector3::Distance(bone->transform().position(), to), 0.0f, 1e-5f);
    }
    // One pass per step, even though this animator has no controller.
    EXPECT_EQ(pinner->passes, 2);
}

TEST_F(AnimatorIKTest, AHalfWeightPutsTheBoneHalfwayFromItsRestPoseEveryFrame)
{
    pinner->weight = 0.5f;
    mover->to = {2.0f, 0.0f, 1.0f};
    world.StepFrames(30, kFrame);
    // Halfway between rest (0, 0, 1) and goal (2, 0, 1) is (1, 0, 1). The 30 frames matter:
    // blending from the previous result instead of the rest pose would give x = 1, 1.5, 1.75 and
    // creep up to the goal.
    EXPECT_NEAR(Vector3::Distance(bone->transform().position(), {1.0f, 0.0f, 1.0f}), 0.0f, 1e-5f);
}

} // namespace

/*
 * Checks the order in which components are woken, enabled, started, updated, disabled and
 * destroyed, and how that order holds when a callback changes the world. Recorders and hook
 * actions write "object.Hook" lines to one call log, which the tests compare in full or by count
 * and position. Most changes of activity act at once, while starting waits for the next frame and
 * destruction for the end of one.
 */
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;
using testing_support::CallLog;
using testing_support::Recorder;

namespace {

// About 0.0167 s, less than the physics step of 0.02 s, so the first frame of this length brings
// no FixedUpdate.
constexpr float kFrame = 1.0f / 60.0f;

// Runs a callable from a chosen hook, to change the world from inside a callback.
class HookAction : public engine::Component {
public:
    // OnDestroy is logged as well but cannot be chosen as the moment for the action.
    enum class When { Awake, OnEnable, Start, Update, OnDisable };
    HookAction(When when_, void (*action_)(HookAction&), CallLog* log_ = nullptr)
        : when(when_), action(action_), log(log_)
    {
    }

    When when;
    // A plain function pointer, so the lambdas given to it cannot capture anything. They reach the
    // world, the log and the other object through the component passed in.
    void (*action)(HookAction&);
    CallLog* log;
    // Lets an action remember an object from one call to the next, as the spawner does between
    // frames 1 and 3.
    GameObject* other = nullptr;

    void Awake() override { Run(When::Awake, "Awake"); }
    void OnEnable() override { Run(When::OnEnable, "OnEnable"); }
    void Start() override { Run(When::Start, "Start"); }
    void Update() override { Run(When::Update, "Update"); }
    void OnDisable() override { Run(When::OnDisable, "OnDisable"); }
    void OnDestroy() override
    {
        if (log)
            log->Add(gameObject().name(), "OnDestroy");
    }

private:
    void Run(When hook, const char* name)
    {
        // The line is written before the action runs, so whatever the action sets off is logged
        // after the hook that caused it.
        if (log)
            log->Add(gameObject().name(), name);
        if (hook == when && action)
            action(*this);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    CallLog log; // outlives the world, whose destruction is logged too
    World world;
};

TEST_F(LifecycleTest, ComponentAddedToLiveObjectWakesAndEnablesAtOnceAndStartsNextFrame)
{
    GameObject* object = world.CreateGameObject("a");
    object->AddComponent<Recorder>(&log);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    // Starts with the hooks of the first frame: Start comes before the physics step, and Update
    // and LateUpdate follow it.
    world.Step(0.02f); // one physics step
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                                   "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneObjectsAllWakeBeforeSceneLoadedWhichComesBeforeTheCallbackAndFirstFrames)
{
    // The builder runs when the scene is loaded, not here. It writes "built" after adding both
    // recorders, so "built" at the head of the expected lines shows that waking waits until the
    // builder has returned.
    const int index = world.scenes().AddToBuildTable("level", [&](engine::Scene&) {
        GameObject* parent = world.CreateGameObject("parent");
        parent->AddComponent<Recorder>(&log);
        GameObject* child = world.CreateGameObject("child");
        child->AddComponent<Recorder>(&log);
        child->transform().SetParent(&parent->transform());
        log.lines.push_back("built");
        return true;
    });
    // The event takes an object with a method, so this small struct carries the log to the
    // handler.
    struct Probe {
        CallLog* log;
        void Loaded(engine::Scene&, engine::LoadSceneMode) { log->lines.push_back("sceneLoaded"); }
    } probe{&log};
    world.scenes().sceneLoaded.Add(&probe, &Probe::Loaded);

    // Loading is asynchronous; the three frames below leave it time to finish and the new objects
    // time to start.
    world.scenes().LoadSceneAsync(index, engine::LoadSceneMode::Additive,
                                  [&](bool ok) { log.lines.push_back(ok ? "callback" : "failed"); });
    world.StepFrames(3, kFrame);

    const std::vector<std::string> expected{"built",       "parent.Awake", "parent.OnEnable", "child.Awake",
                                            "child.OnEnable", "sceneLoaded", "callback",        "parent.Start",
                                            "child.Start"};
    // Guards the range taken below, which needs nine lines. What follows them, such as updates, is
    // not compared.
    ASSERT_GE(log.lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log.lines.begin(), log.lines.begin() + 9), expected);
}

TEST_F(LifecycleTest, InactiveObjectIsWokenOnlyWhenFirstActivated)
{
    // The object is inactive before the component is added, so AddComponent does not wake it as it
    // would on an active object.
    GameObject* object = world.CreateGameObject("a");
    object->SetActive(false);
    object->AddComponent<Recorder>(&log);
    world.Step(kFrame);
    EXPECT_TRUE(log.lines.empty());

    object->SetActive(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Off and on again: the component is enabled a second time but woken only once.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(log.Count("a.Awake"), 1);
    EXPECT_EQ(log.Count("a.OnEnable"), 2);
    EXPECT_EQ(log.Count("a.OnDisable"), 1);
}

TEST_F(LifecycleTest, PreparedInactiveObjectIsWokenWithItsChildrenAndEnabledOnlyWhenActivated)
{
    GameObject* object = world.CreateGameObject("a");
    object->SetActive(false);
    object->AddComponent<Recorder>(&log);
    GameObject* child = world.CreateGameObject("b");
    child->transform().SetParent(&object->transform());
    child->AddComponent<Recorder>(&log);

    // Prepare wakes the inactive object and its child without enabling them. The second call must
    // find nothing left to wake, and the frame after it must bring no Start.
    world.Prepare(*object);
    world.Prepare(*object);
    world.Step(kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "b.Awake"}));

    object->SetActive(true);
    world.Step(kFrame);
    EXPECT_EQ(log.Count("a.Awake"), 1);
    EXPECT_EQ(log.Count("b.Awake"), 1);
    // The parent's component is enabled before the child's.
    EXPECT_LT(log.IndexOf("a.OnEnable"), log.IndexOf("b.OnEnable"));
    EXPECT_TRUE(log.Has("b.Start"));
}

TEST_F(LifecycleTest, PreparingAnActiveObjectChangesNothing)
{
    GameObject* object = world.CreateGameObject("a");
    object->AddComponent<Recorder>(&log);
    // The component was woken and enabled when it was added, so there is nothing left to prepare.
    world.Prepare(*object);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesThem)
{
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* child = world.CreateGameObject("child");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Recorder>(&log);
    parent->SetActive(false);
    // The child's own setting stays true; it is the parent that makes it inactive in the
    // hierarchy. This is why the child comes back by itself when the parent does.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(log.Has("child.OnDisable"));

    world.Step(kFrame);
    EXPECT_FALSE(log.Has("child.Update"));
    parent->SetActive(true);
    world.Step(kFrame);
    EXPECT_TRUE(log.Has("child.Update"));
}

TEST_F(LifecycleTest, DisabledComponentIsWokenButNotEnabledAndGetsNoFrames)
{
    GameObject* object = world.CreateGameObject("a");
    // Holds back the waking until EndBuild, so the component is already disabled by then.
    // Otherwise AddComponent would enable it at once and log "a.OnEnable".
    world.BeginBuild();
    auto* recorder = object->AddComponent<Recorder>(&log);
    recorder->SetEnabled(false);
    world.EndBuild();
    world.Step(kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake"}));

    recorder->SetEnabled(true);
    world.Step(kFrame);
    // Index 0 is the Awake from before, so OnEnable and Start follow directly: the frame spent
    // disabled has logged nothing.
    EXPECT_EQ(log.IndexOf("a.OnEnable"), 1);
    EXPECT_EQ(log.IndexOf("a.Start"), 2);
}

TEST_F(LifecycleTest, DestroyDisablesThenDestroysAtEndOfFrameAndHandlesEmptyAtOnce)
{
    GameObject* object = world.CreateGameObject("a");
    auto* recorder = object->AddComponent<Recorder>(&log);
    engine::Handle<Recorder> handle(recorder);
    // Lets the component start and run a frame; those lines are then cleared so that the log shows
    // the destruction alone.
    world.Step(kFrame);
    log.lines.clear();

    // The handle empties as soon as destruction is asked for, but the hooks and the removal from
    // the world wait for the end of the next frame.
    world.Destroy(object);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.lines.empty()) << "destruction completes at the end of the frame";
    world.Step(kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world.objects().size(), 0u);
}

TEST_F(LifecycleTest, ObjectDestroyedInItsAwakeGetsNoEnableNoStartButItsDestroy)
{
    GameObject* object = world.CreateGameObject("a");
    // The action destroys the object while it is being woken. OnDisable is missing from the
    // expected lines too, since the component was never enabled.
    object->AddComponent<HookAction>(
        HookAction::When::Awake, [](HookAction& self) { self.world().Destroy(&self.gameObject()); }, &log);
    world.StepFrames(2, kFrame);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivatingSelfInOnEnableStopsTheWalkOverLaterComponents)
{
    GameObject* object = world.CreateGameObject("a");
    world.BeginBuild();
    // Switching the object off from the first component's OnEnable logs that component's OnDisable
    // at once. The recorder behind it leaves no line, not even an Awake, so a component is woken
    // and enabled before the next one has its turn.
    object->AddComponent<HookAction>(
        HookAction::When::OnEnable, [](HookAction& self) { self.gameObject().SetActive(false); }, &log);
    object->AddComponent<Recorder>(&log, "second");
    world.EndBuild();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(object->activeInHierarchy());
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedInsideUpdateAreSafe)
{
    GameObject* spawner = world.CreateGameObject("spawner");
    // Frame 1 creates the object, which wakes at once. In frame 2 it starts and has its one
    // Update, and in frame 3 the spawner destroys it before its turn comes again.
    spawner->AddComponent<HookAction>(HookAction::When::Update, [](HookAction& self) {
        if (self.time().frameCount == 1) {
            self.other = self.world().CreateGameObject("spawned");
            self.other->AddComponent<Recorder>(self.log);
        } else if (self.time().frameCount == 3) {
            self.world().Destroy(self.other);
        }
    }, &log);
    world.StepFrames(3, kFrame);
    EXPECT_EQ(log.Count("spawned.Awake"), 1);
    EXPECT_EQ(log.Count("spawned.Start"), 1) << "created in Update: starts next frame";
    EXPECT_EQ(log.Count("spawned.Update"), 1) << "destroyed during frame 3 before its Update";
    EXPECT_EQ(log.Count("spawned.OnDestroy"), 1);
}

TEST_F(LifecycleTest, StartRunsBeforeFirstFixedUpdateAndPhysicsStepsFollowScaledTime)
{
    GameObject* object = world.CreateGameObject("a");
    object->AddComponent<Recorder>(&log);
    // The 0.01 s left over is kept: with the 0.01 s of the next frame it makes the third step of
    // 0.02 s.
    world.Step(0.05f); // 2 steps of 0.02, 0.01 left over
    EXPECT_LT(log.IndexOf("a.Start"), log.IndexOf("a.FixedUpdate"));
    EXPECT_EQ(log.Count("a.FixedUpdate"), 2);
    world.Step(0.01f);
    EXPECT_EQ(log.Count("a.FixedUpdate"), 3);
    world.time.timeScale = 0.0f;
    // One second of real time would make some 50 physics steps at normal speed.
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(log.Count("a.FixedUpdate"), 3) << "no physics steps at time scale 0";
}

TEST_F(LifecycleTest, WorldDestructionDisablesAndDestroysEverything)
{
    // Held by a pointer so that it can be destroyed within the test, while the log is still there
    // to take its last lines.
    auto world2 = std::make_unique<World>();
    GameObject* object = world2->CreateGameObject("a");
    object->AddComponent<Recorder>(&log);
    // No frame is stepped first: the end of the world itself has to call both hooks.
    world2.reset();
    EXPECT_TRUE(log.Has("a.OnDisable"));
    EXPECT_TRUE(log.Has("a.OnDestroy"));
}

TEST_F(LifecycleTest, SecondWorldStartsCleanAndStaleHandlesNeverResolve)
{
    // Declared outside the block, so it outlives the world whose object it refers to.
    engine::Handle<GameObject> stale;
    {
        World other;
        stale = other.CreateGameObject("old");
        EXPECT_TRUE(stale);
    }
    World fresh;
    // Gives the new world an object of its own, which the old handle must not mistake for the one
    // it once held.
    fresh.CreateGameObject("new");
    EXPECT_FALSE(stale);
}

} // namespace

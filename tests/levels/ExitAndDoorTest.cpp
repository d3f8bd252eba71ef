/*
 * Tests the level exit and the sliding door in small worlds built by hand. For the exit, a body is
 * moved into a gate's trigger volume and a counting controller records which request the exit made
 * of the run flow. The build is left open by the fixture, so a test can change the exit or remove
 * the controller, and must then call Begin before it walks anything in. The door tests need no
 * physics: they step real frames, vary the time scale and read the panel's height.
 */
#include "core/GameController.h"
#include "levels/Door.h"
#include "levels/EndZone.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the run flow and counts what the exits ask of it.
class CountingController : public engine::Component, public slowfire::GameController {
public:
    // These three requests are what the tests compare. The other overrides are there to satisfy
    // the interface and do nothing, or return null or zero.
    int firstLevels = 0;
    int tutorialExits = 0;
    int levelChanges = 0;

    void Awake() override { TakeRole(*this); }
    slowfire::ObjectPooler* WorldItemPool() const override { return nullptr; }
    slowfire::ObjectPooler* CollectibleItemPool() const override { return nullptr; }
    void GetAbility() override {}
    void PlayKillSound() override {}
    void GenerateNextLevel(int, bool) override {}
    void CallGameOver() override {}
    void GenerateFirstLevel() override { ++firstLevels; }
    void DestroyTutorialLevel() override { ++tutorialExits; }
    void ChangeLevel() override { ++levelChanges; }
    void DestroyTutorial() override {}
    void ResetTutorial() override {}
    int LevelCompletedCount() const override { return 0; }
};

// Counts the colliders that enter its object's trigger.
class EnterCounter : public engine::Component {
public:
    // Sits on the gate beside the exit, so it sees the same entries and can prove how many there
    // were when the exit reacted only once.
    int enters = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
};

// An exit gate in a real physics world and a player body of two colliders tagged "Player"
// on one kinematic body (the walker and its hit box), which enter the gate in the same step.
class ExitZoneTest : public testing::Test {
protected:
    ExitZoneTest()
    {
        engine::PhysicsWorld::Ensure(world);
        // The build opened here is closed in Begin, not in this constructor, which leaves room for
        // each test's own setup.
        world.BeginBuild();
        controller = world.CreateGameObject("GameManager")->AddComponent<CountingController>();
        gate = world.CreateGameObject("Exit");
        gate->transform().SetPosition({0.0f, 1.5f, 10.0f});
        engine::BoxCollider* volume = gate->AddComponent<engine::BoxCollider>();
        // Centred at z = 10 and 1.5 m deep, the gate reaches from z = 9.25 to 10.75, well away
        // from the player who starts at z = 0.
        volume->size = {4.0f, 3.0f, 1.5f};
        volume->isTrigger = true;
        exit = gate->AddComponent<slowfire::EndZone>();
        exit->col = volume;
        enters = gate->AddComponent<EnterCounter>();
        player = AddBody("Player", {0.0f, 1.0f, 0.0f});
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        engine::GameObject* hitBox = AddBody("Player", {0.0f, 1.0f, 0.2f});
        hitBox->SetLayer(15); // on a layer of its own, it touches the gate apart from the walker
        // The hit box gets no Rigidbody and hangs under the player, so the player's one kinematic
        // body carries both colliders.
        hitBox->transform().SetParent(&player->transform());
    }

    // Adds no Rigidbody, so a caller that wants the body to move into triggers on its own gives it
    // a kinematic one.
    engine::GameObject* AddBody(const std::string& tag, const engine::Vector3& at)
    {
        engine::GameObject* body = world.CreateGameObject(tag + " Body");
        body->SetTag(tag);
        body->transform().SetPosition(at);
        body->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
        return body;
    }

    void Begin()
    {
        world.EndBuild();
        Frames(2);
    }
    void Frames(int count) { world.StepFrames(count, kFrame); }
    void WalkIn(engine::GameObject& body)
    {
        // Puts the body straight at the gate's centre instead of moving it there. Its box then
        // spans y = 0.1 to 1.9, inside the gate's 0 to 3, and the frames that follow deliver the
        // entry.
        body.transform().SetPosition({0.0f, 1.0f, 10.0f});
        Frames(3);
    }

    engine::World world;
    CountingController* controller = nullptr;
    engine::GameObject* gate = nullptr;
    slowfire::EndZone* exit = nullptr;
    EnterCounter* enters = nullptr;
    engine::GameObject* player = nullptr;
};

TEST_F(ExitZoneTest, TwoPlayerCollidersEnteringInOneStepCompleteTheLevelOnce)
{
    Begin();
    WalkIn(*player);
    // Without both entries a single level change would prove nothing, so this has to hold before
    // the count is checked.
    ASSERT_EQ(enters->enters, 2) << "the walker and its hit box entered together";
    EXPECT_EQ(controller->levelChanges, 1);
    EXPECT_TRUE(exit->changingLevel);

    // Steps out for a few frames so that the next walk is a new entry. The latch set by the first
    // one must still hold it back.
    player->transform().SetPosition({0.0f, 1.0f, 0.0f});
    Frames(3);
    WalkIn(*player);
    EXPECT_EQ(controller->levelChanges, 1) << "an exit fires once per level load";
}

// The two flags are set on the exit, and the three numbers are the requests the controller must
// have counted after one walk through the gate.
struct ExitCase {
    const char* name;
    bool hubPortal;
    bool tutorial;
    int firstLevels;
    int tutorialExits;
    int levelChanges;
};

// Adds only the parameter interface, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second one.
class ExitKindTest : public ExitZoneTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitKindTest, EachExitAsksTheRunFlowForItsOwnStep)
{
    exit->hubPortal = GetParam().hubPortal;
    exit->tutorial = GetParam().tutorial;
    Begin();
    WalkIn(*player);
    EXPECT_EQ(controller->firstLevels, GetParam().firstLevels);
    EXPECT_EQ(controller->tutorialExits, GetParam().tutorialExits);
    EXPECT_EQ(controller->levelChanges, GetParam().levelChanges);
}

// In the last row both flags are set: the hub portal is expected to win, with one first level
// asked for and no tutorial exit.
INSTANTIATE_TEST_SUITE_P(Kinds, ExitKindTest,
                         testing::Values(ExitCase{"CombatLevel", false, false, 0, 0, 1},
                                         ExitCase{"Headquarters", true, false, 1, 0, 0},
                                         ExitCase{"Tutorial", false, true, 0, 1, 0},
                                         ExitCase{"HeadquartersWinsOverTutorial", true, true, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitZoneTest, AnythingButThePlayerIsIgnored)
{
    // Has a kinematic body and a box like the player's, so the tag is what sets it apart at the
    // gate. It waits at x = 4, out of the player's way.
    engine::GameObject* crate = AddBody("Untagged", {4.0f, 1.0f, 0.0f});
    crate->AddComponent<engine::Rigidbody>()->isKinematic = true;
    Begin();
    WalkIn(*crate);
    EXPECT_EQ(controller->levelChanges, 0);
    EXPECT_FALSE(exit->changingLevel);
}

TEST_F(ExitZoneTest, AClosedExitOpensAsATriggerOnceActivated)
{
    exit->col->isTrigger = false; // solid until the waves are cleared
    Begin();
    WalkIn(*player);
    EXPECT_EQ(controller->levelChanges, 0);

    player->transform().SetPosition({0.0f, 1.0f, 0.0f});
    // The player has to be outside before the exit becomes a trigger, so that walking in
    // afterwards counts as a fresh entry.
    Frames(2);
    exit->OnActivateTrigger();
    WalkIn(*player);
    EXPECT_EQ(controller->levelChanges, 1);
}

TEST_F(ExitZoneTest, WithoutAGameControllerTheExitStaysLatched)
{
    // The controller goes before the build ends, so the exit has no one to ask when the player
    // enters. It must still set its latch and carry on.
    world.Destroy(&controller->gameObject());
    Begin();
    WalkIn(*player);
    EXPECT_TRUE(exit->changingLevel);
}

// A door sliding up by 3 m over a second of scaled time, after its opening delay of 0.5 s.
class DoorTest : public testing::Test {
protected:
    DoorTest()
    {
        world.BeginBuild();
        engine::GameObject* holder = world.CreateGameObject("Door");
        graphic = world.CreateGameObject("Panel");
        graphic->transform().SetPosition({0.0f, 1.0f, 5.0f});
        engine::GameObject* end = world.CreateGameObject("Open");
        end->transform().SetPosition({0.0f, 4.0f, 5.0f});
        door = holder->AddComponent<slowfire::Door>();
        door->doorGraphic = graphic;
        door->endObject = end;
        door->speed = 1.0f;
        world.EndBuild();
        world.Step(kFrame);
    }

    float Height() const { return graphic->transform().position().y; }
    // Counts real frames, cut down to a whole number, and the world's time scale decides how much
    // scaled time they amount to. The cut can lose a frame, so the tests do not check right at the
    // edge of a phase.
    void RealSeconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame), kFrame); }

    engine::World world;
    engine::GameObject* graphic = nullptr;
    slowfire::Door* door = nullptr;
};

TEST_F(DoorTest, OpensOverItsSlideAndClosesBack)
{
    door->OpenDoor();
    RealSeconds(0.4f);
    EXPECT_FLOAT_EQ(Height(), 1.0f) << "still in its opening delay";
    // One second in, the delay has used 0.5 s and the slide is about half done, near y = 2.5 on
    // its way from 1 to 4. The wide bounds leave room for a slide that is not even.
    RealSeconds(0.6f);
    EXPECT_GT(Height(), 1.5f);
    EXPECT_LT(Height(), 3.5f);
    // Two seconds in total, past the 1.5 s that delay and slide take together.
    RealSeconds(1.0f);
    EXPECT_FLOAT_EQ(Height(), 4.0f);
    EXPECT_FLOAT_EQ(door->progression, 0.0f) << "reset for the next slide";

    door->CloseDoor();
    RealSeconds(2.0f);
    EXPECT_FLOAT_EQ(Height(), 1.0f);
}

TEST_F(DoorTest, StandsStillWhileTimeIsFrozen)
{
    world.time.timeScale = 0.0f;
    door->OpenDoor();
    // Five seconds of frames that add no scaled time, so not even the delay may run down.
    RealSeconds(5.0f);
    EXPECT_FLOAT_EQ(Height(), 1.0f);

    world.time.timeScale = 1.0f;
    RealSeconds(2.0f);
    EXPECT_FLOAT_EQ(Height(), 4.0f) << "and opens once time runs again";
}

TEST_F(DoorTest, CrawlsInSlowMotionAtTheSpeedOfScaledTime)
{
    // At this scale 20 real seconds make one scaled second. The checks fall at 0.5, 1.0 and 1.6
    // scaled seconds: the end of the delay, the middle of the slide and just past its end at 1.5.
    world.time.timeScale = 0.05f;
    door->OpenDoor();
    RealSeconds(10.0f); // 0.5 scaled seconds: the delay has just run out
    EXPECT_LT(Height(), 1.2f);
    RealSeconds(10.0f); // half the slide
    EXPECT_GT(Height(), 2.0f);
    EXPECT_LT(Height(), 3.0f);
    RealSeconds(12.0f);
    EXPECT_FLOAT_EQ(Height(), 4.0f);
}

} // namespace

/*
 * Loads animator controllers with state behaviours from JSON, and checks how they are run,
 * reported when faulty and written back. Each test passes a behaviours fragment to Load, which
 * writes it into a temporary content folder and reads that through a ContentLibrary. Types are
 * registered before loading, because the reader looks behaviours up by name. Play then puts
 * animators into a World, all sharing the one loaded controller.
 */
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateBehaviourTypes.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/FieldLister.h"
#include "platform/data/FieldWriter.h"
#include "platform/data/TypeRegistry.h"
#include "platform/storage/JsonText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Counts its state's entries in steps of a designer-set size.
class CountingBehaviour : public StateMachineBehaviour {
public:
    // Doubles as a marker for which data an instance was read from: a count of 5 after one entry
    // can only come from a step of 5.
    int step = 1;
    int entered = 0;

    // The fields visited here are what the JSON may contain; "entered" is left out because it is
    // run-time state.
    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("step", step);
    }

    void OnStateEnter(Animator&, int) override { entered += step; }
};

// Animator controllers written into a folder of the test's, loaded with the counting
// behaviour registered.
class StateBehaviourDataTest : public testing::Test {
protected:
    StateBehaviourDataTest()
    {
        RegisterAnimationTypes(types);
        AddStateBehaviour<CountingBehaviour>(types);
    }

    // The fragment is spliced in as raw JSON, so it may also be of the wrong shape. Calling it
    // again overwrites both files. On false, the reason is in library.lastError().
    bool Load(const std::string& behaviours)
    {
        folder.Write("build.json", R"({"scenes": []})");
        folder.Write("assets/animators.json", R"({"Door": {"type": "AnimatorController", "layers": [{"states": [
            {"name": "Shut", "transitions": [{"destination": "Open", "conditions": [{"parameter": "open"}]}]},
            {"name": "Open", "behaviours": )" + behaviours + R"(}]}],
            "parameters": [{"name": "open", "type": "Bool"}]}})");
        return library.Load(folder.path());
    }

    Animator* Play(const char* name)
    {
        world.BeginBuild();
        auto* animator = world.CreateGameObject(name)->AddComponent<Animator>();
        // The controller is assigned before EndBuild, so the animator already has it when the
        // build completes.
        animator->controller = library.Find<AnimatorController>("Door");
        world.EndBuild();
        return animator;
    }

    LogCapture log;
    TypeRegistry types;
    // Built from the registry, so it must be declared after it: members are initialised in
    // declaration order.
    ContentLibrary library{types};
    testsupport::TempFolder folder;
    World world;
};

TEST_F(StateBehaviourDataTest, EveryAnimatorRunsCopiesOfItsStatesBehaviours)
{
    ASSERT_TRUE(Load(R"([{"CountingBehaviour": {"step": 5}}, {"CountingBehaviour": {}}])")) << library.lastError();
    Animator* first = Play("First");
    Animator* second = Play("Second");
    first->SetBool("open", true);
    world.StepFrames(2, kFrame);
    ASSERT_TRUE(first->IsInState("Open"));
    // Two behaviours of this type sit on Open; the one returned is the first, with step 5, not the
    // second with its default of 1.
    EXPECT_EQ(first->GetBehaviour<CountingBehaviour>()->entered, 5);
    // The second animator never left Shut. A count other than 0 would mean that both share one
    // instance through the common controller.
    EXPECT_EQ(second->GetBehaviour<CountingBehaviour>()->entered, 0);
    const auto& prototypes = library.Find<AnimatorController>("Door")->layers[0].states[1].behaviours;
    EXPECT_EQ(prototypes.size(), 2);
}

TEST_F(StateBehaviourDataTest, FaultsNameTheFileAndThePath)
{
    struct Case {
        const char* behaviours;
        const char* error;
    };
    // In turn: an unregistered name, a field the behaviour doesn't have, two keys in one entry,
    // and an object where a list belongs. The expected texts are fragments searched for in the
    // error.
    for (const Case& c : {Case{R"([{"Swinging": {}}])", "states[1].behaviours[0]: unknown state behaviour \"Swinging\""},
                          Case{R"([{"CountingBehaviour": {"stride": 2}}])", "behaviours[0].CountingBehaviour"},
                          Case{R"([{"CountingBehaviour": {}, "CountingBehaviour2": {}}])", "expected one behaviour"},
                          Case{R"({"CountingBehaviour": {}})", "behaviours"}}) {
        EXPECT_FALSE(Load(c.behaviours)) << c.behaviours;
        EXPECT_NE(library.lastError().find("animators.json"), std::string::npos) << library.lastError();
        EXPECT_NE(library.lastError().find(c.error), std::string::npos) << library.lastError();
    }
}

TEST_F(StateBehaviourDataTest, BehavioursAreWrittenAsTheyAreRead)
{
    ASSERT_TRUE(Load(R"([{"CountingBehaviour": {"step": 3}}])")) << library.lastError();
    AnimatorState& open = library.Find<AnimatorController>("Door")->layers[0].states[1];
    // Step 3 differs from the default of 1, so the output shows a value that was really read. The
    // -1 asks for JSON on one line without spaces.
    EXPECT_EQ(WriteJson(FieldWriter::WriteValue(open.behaviours), -1), R"([{"CountingBehaviour":{"step":3}}])");
    EXPECT_EQ(FieldLister::KindOf<StateBehaviourList>(), "list of state behaviours");
}

} // namespace

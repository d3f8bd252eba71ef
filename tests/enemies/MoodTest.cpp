/*
 * Tests the weighted draw that picks an enemy's mood, first as plain arithmetic on a given roll,
 * then through a live controller that writes the result to animator flags. The live tests spawn an
 * enemy with chosen weights, often set the flags by hand, and then draw, either by calling
 * GetState or by letting time pass. Flags set beforehand show whether a draw wrote them or left
 * them alone.
 */
#include "enemies/EnemyStateController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using slowfire::EnemyStateController;

constexpr float kFrame = 1.0f / 60.0f;

// Names count up from "mood 0". The flags a mood sets depend on its place in the list, so the
// order of the weights matters and the names do not.
std::vector<EnemyStateController::State> Moods(const std::vector<int>& weights)
{
    std::vector<EnemyStateController::State> moods;
    for (int weight : weights)
        moods.push_back({"mood " + std::to_string(moods.size()), weight});
    return moods;
}

struct RollCase {
    std::vector<int> weights;
    int roll;
    int expected;
};

class MoodRollTest : public testing::TestWithParam<RollCase> {};

TEST_P(MoodRollTest, ARollLandsOnTheFirstMoodWhoseWeightCoversIt)
{
    const RollCase& c = GetParam();
    EXPECT_EQ(EnemyStateController::StateIndexForRoll(Moods(c.weights), c.roll), c.expected);
}

// With weights 3, 1, 1 the rolls 0 to 2 land on mood 0, roll 3 on mood 1 and roll 4 on mood 2. A
// weight of zero is passed over, and a negative one counts as zero: in 3, -2, 1 roll 3 goes to
// mood 2. A roll equal to the total, or an empty list, gives -1.
INSTANTIATE_TEST_SUITE_P(Rolls, MoodRollTest,
                         testing::Values(RollCase{{3, 1, 1}, 0, 0}, RollCase{{3, 1, 1}, 2, 0}, RollCase{{3, 1, 1}, 3, 1},
                                         RollCase{{3, 1, 1}, 4, 2}, RollCase{{0, 2, 1}, 0, 1},
                                         RollCase{{3, -2, 1}, 3, 2}, RollCase{{}, 0, -1}, RollCase{{1, 1}, 2, -1}));

// An enemy reduced to its mood: the controller and an animator with the two mood flags.
class MoodTest : public testing::Test {
protected:
    MoodTest()
    {
        controller.parameters = {{"isFollowing"}, {"isPatrolling"}};
        engine::AnimatorLayer base;
        // A single state without transitions: the flags can change without the animator going
        // anywhere.
        base.states.emplace_back().name = "Idle";
        controller.layers.push_back(base);
    }

    EnemyStateController* Spawn(const std::vector<int>& weights, float rate = 8.0f)
    {
        engine::GameObject* enemy = world.CreateGameObject("Enemy");
        world.BeginBuild();
        enemy->AddComponent<engine::Animator>()->controller = &controller;
        moods = enemy->AddComponent<EnemyStateController>();
        moods->states = Moods(weights);
        moods->stateChangeRate = rate;
        world.EndBuild();
        // This frame already makes the first draw: with the weights {1}, isFollowing is true when
        // Spawn returns.
        world.Step(kFrame);
        animator = enemy->GetComponent<engine::Animator>();
        return moods;
    }

    engine::LogCapture log;
    // Declared before the world, so it is destroyed after it: the animators in the world point at
    // this controller.
    engine::AnimatorController controller;
    engine::World world{7};
    EnemyStateController* moods = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(MoodTest, WeightsThreeOneOneFollowInAboutThreeDrawsOfFive)
{
    Spawn({3, 1, 1});
    int following = 0;
    int patrolling = 0;
    constexpr int kDraws = 2000;
    for (int i = 0; i < kDraws; ++i) {
        moods->GetState();
        following += animator->GetBool("isFollowing") ? 1 : 0;
        patrolling += animator->GetBool("isPatrolling") ? 1 : 0;
    }
    // The shares are 3/5 = 0.6 and 1/5 = 0.2. Over 2000 draws the first has a standard deviation
    // of about 0.011, so a margin of 0.04 leaves room for chance yet catches a wrong weight.
    EXPECT_NEAR(following / static_cast<double>(kDraws), 0.6, 0.04);
    EXPECT_NEAR(patrolling / static_cast<double>(kDraws), 0.2, 0.04);
}

TEST_F(MoodTest, EachMoodWritesItsFlags)
{
    struct Case {
        std::vector<int> weights;
        bool following;
        bool patrolling;
    };
    for (const Case& c : {Case{{1, 0, 0}, true, false}, Case{{0, 1, 0}, false, true}, Case{{0, 0, 1}, false, false}}) {
        Spawn(c.weights);
        // Both flags start opposite to what is expected, so a mood that forgets to write one, even
        // a false one, fails.
        animator->SetBool("isFollowing", !c.following);
        animator->SetBool("isPatrolling", !c.patrolling);
        moods->GetState();
        EXPECT_EQ(animator->GetBool("isFollowing"), c.following);
        EXPECT_EQ(animator->GetBool("isPatrolling"), c.patrolling);
    }
}

TEST_F(MoodTest, AMoodPastTheThirdChangesNoFlag)
{
    Spawn({0, 0, 0, 1});
    animator->SetBool("isFollowing", true);
    moods->GetState();
    EXPECT_EQ(moods->selectedState, 3);
    EXPECT_TRUE(animator->GetBool("isFollowing"));
}

// With nothing to draw on, the draw is skipped: the mood stays and nothing is picked.
TEST_F(MoodTest, NoWeightToDrawOnKeepsTheMood)
{
    for (const std::vector<int>& weights : {std::vector<int>{}, std::vector<int>{0, 0, 0}}) {
        Spawn(weights);
        animator->SetBool("isPatrolling", true);
        // About 1200 frames at the default rate of 8, long enough for timed draws to come due as
        // well as the direct call below.
        world.StepFrames(static_cast<int>(20.0f / kFrame), kFrame);
        moods->GetState();
        EXPECT_TRUE(animator->GetBool("isPatrolling"));
        EXPECT_FALSE(animator->GetBool("isFollowing"));
        EXPECT_EQ(moods->selectedState, -1);
    }
    EXPECT_TRUE(log.Contains("no mood has a weight to draw"));
}

TEST_F(MoodTest, ARateOfZeroDrawsOnceAndARateOfEightDrawsAgain)
{
    struct Case {
        float rate;
        bool drawnAgain;
    };
    for (const Case& c : {Case{0.0f, false}, Case{8.0f, true}}) {
        Spawn({1}, c.rate);
        ASSERT_TRUE(animator->GetBool("isFollowing"));
        // With one mood every draw gives the same result, so the flag is cleared by hand: it turns
        // true again only if another draw happens. The 8.5 s that follow pass the rate of 8 by
        // half a second.
        animator->SetBool("isFollowing", false);
        world.StepFrames(static_cast<int>(8.5f / kFrame), kFrame);
        EXPECT_EQ(animator->GetBool("isFollowing"), c.drawnAgain) << "rate " << c.rate;
    }
}

} // namespace

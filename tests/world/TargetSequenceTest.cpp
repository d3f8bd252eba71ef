/*
 * Feeds lists of hit numbers to a target sequence and counts how often it announces success. Each
 * table row picks the any-order or the fixed-order component, and both are driven through the same
 * base pointer and the same right answer, 3, 1, 2. A success must show up on the event shared by
 * all sequences and on the sequence's own event alike.
 */
#include "platform/core/World.h"
#include "support/Recorder.h"
#include "world/TargetSequenceOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SequenceCase {
    // Also ends the generated test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    bool ordered;
    std::vector<int> hits;
    int successes;
};

class TargetSequenceTest : public ::testing::TestWithParam<SequenceCase> {
protected:
    engine::World world;
};

TEST_P(TargetSequenceTest, SecretIsFoundOnlyByTheRightTargets)
{
    engine::GameObject* holder = world.CreateGameObject("secret");
    slowfire::TargetSequence* sequence = GetParam().ordered ? holder->AddComponent<slowfire::TargetSequenceOrder>()
                                                            : holder->AddComponent<slowfire::TargetSequence>();
    sequence->correcthitOrder = {3, 1, 2};
    // Both recorders are attached before the first hit, so no success can slip by uncounted.
    testing_support::EventRecorder secrets(slowfire::TargetSequence::OnSecretFound);
    testing_support::EventRecorder successes(sequence->OnSucess);
    world.Step(1.0f / 60.0f);

    for (int hit : GetParam().hits)
        sequence->ReportProgress(hit);

    EXPECT_EQ(secrets.count(), GetParam().successes);
    EXPECT_EQ(successes.count(), GetParam().successes);
    // Wrong, repeated and late hits stay in the list too; none of them clears it.
    EXPECT_EQ(sequence->hitOrder, GetParam().hits) << "every report is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TargetSequenceTest,
    ::testing::Values(SequenceCase{"AnyOrderShuffled", false, {2, 3, 1}, 1},
                      SequenceCase{"AnyOrderGiven", false, {3, 1, 2}, 1},
                      SequenceCase{"AnyOrderMissingOne", false, {3, 1}, 0},
                      SequenceCase{"AnyOrderWrongHitFirst", false, {3, 1, 4, 2}, 0},
                      SequenceCase{"AnyOrderRepeatInsteadOfOne", false, {3, 3, 2}, 0},
                      SequenceCase{"AnyOrderHitsAfterSuccess", false, {1, 2, 3, 1, 2, 3}, 1},
                      SequenceCase{"FixedOrderShuffled", true, {2, 3, 1}, 0},
                      SequenceCase{"FixedOrderGiven", true, {3, 1, 2}, 1},
                      SequenceCase{"FixedOrderWrongHitFirst", true, {1, 3, 1, 2}, 0},
                      SequenceCase{"FixedOrderHitsAfterSuccess", true, {3, 1, 2, 3, 1, 2}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

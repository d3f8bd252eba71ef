/*
 * Draws a weighted mood at the start and then at a fixed interval, and turns it into two animator
 * flags. The patrol half is separate: callers choose the closest node, walk to its position and
 * ask for the next one once it is reached. Both halves cope with missing setup, since an empty
 * draw keeps the mood and an invalid route yields the enemy's own position.
 */
#include "enemies/EnemyStateController.h"

#include "enemies/EnemyAnimatorFlags.h"
#include "enemies/PatrolPath.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <algorithm>

namespace slowfire {

namespace {

// These are positions in 'states'. The range test in ApplyMood relies on follow being the lowest
// and stay the highest.
constexpr int kFollow = 0;
constexpr int kPatrol = 1;
constexpr int kStay = 2;

int WeightOf(const EnemyStateController::State& state) { return std::max(state.Weight, 0); }

} // namespace

void EnemyStateController::Start()
{
    animator_ = GetComponentInChildren<engine::Animator>();
    // Summed once: GetState rolls against this total, so weights changed later need a new sum.
    totalWeight = TotalWeightOf(states);
    if (totalWeight == 0)
        engine::Debug::LogWarning("EnemyStateController '" + gameObject().name() + "': no mood has a weight to draw");
    GetState();
    if (stateChangeRate > 0.0f)
        InvokeRepeating(&EnemyStateController::GetState, stateChangeRate, stateChangeRate);
}

void EnemyStateController::GetState()
{
    // An empty draw would pick from nothing: the mood stays as it is.
    if (totalWeight <= 0)
        return;
    selectedState = StateIndexForRoll(states, world().random.Range(0, totalWeight));
    ApplyMood(selectedState);
}

void EnemyStateController::ApplyMood(int index)
{
    engine::Animator* animator = animator_.Get();
    if (!animator || index < kFollow || index > kStay)
        return;
    // Stay has no flag of its own; it is both flags false.
    animator->SetBool(EnemyAnimatorFlags::isFollowing, index == kFollow);
    animator->SetBool(EnemyAnimatorFlags::isPatrolling, index == kPatrol);
}

int EnemyStateController::StateIndexForRoll(std::span<const State> moods, int roll)
{
    // Each weight passed over is taken off the roll. With weights 5, 0, 3 and a roll of 6, the
    // first leaves 1, the second leaves 1, and 3 exceeds 1, so index 2 is drawn. A weight of 0
    // never exceeds a roll of 0 or more.
    for (size_t i = 0; i < moods.size(); ++i) {
        const int weight = WeightOf(moods[i]);
        if (weight > roll)
            return static_cast<int>(i);
        roll -= weight;
    }
    return -1;
}

int EnemyStateController::TotalWeightOf(std::span<const State> moods)
{
    int total = 0;
    for (const State& mood : moods)
        total += WeightOf(mood);
    return total;
}

bool EnemyStateController::HasValidPath() const
{
    const PatrolPath* path = patrolPath.Get();
    return path && path->nodeCount() > 0;
}

void EnemyStateController::SetPathDestinationToClosestNode()
{
    pathDestinationNodeIndex = 0;
    if (!HasValidPath())
        return;
    const PatrolPath& path = *patrolPath;
    const engine::Vector3 from = transform().position();
    float closest = -1.0f;
    for (int i = 0; i < path.nodeCount(); ++i) {
        // A missing node answers -1: it is no candidate, or the enemy would walk to the origin.
        const float distance = path.GetDistanceToNode(from, i);
        if (distance >= 0.0f && (closest < 0.0f || distance < closest)) {
            closest = distance;
            pathDestinationNodeIndex = i;
        }
    }
}

engine::Vector3 EnemyStateController::GetDestinationOnPath() const
{
    if (!HasValidPath())
        return transform().position();
    return patrolPath->GetPositionOfPathNode(pathDestinationNodeIndex);
}

bool EnemyStateController::CheckReachWaypoint() const
{
    return engine::Vector3::Distance(transform().position(), GetDestinationOnPath()) <= pathReachingRadius;
}

void EnemyStateController::UpdatePathDestination()
{
    // Validity goes first: on an invalid route the destination is the enemy's own position, which
    // would pass for reached, and the modulo needs a node count above 0.
    if (!HasValidPath() || !CheckReachWaypoint())
        return;
    const int count = patrolPath->nodeCount();
    const int step = inverseOrder ? -1 : 1;
    // The second modulo repairs C++'s negative remainder: with 4 nodes, stepping back from 0 gives
    // -1, then 3.
    pathDestinationNodeIndex = ((pathDestinationNodeIndex + step) % count + count) % count;
}

} // namespace slowfire

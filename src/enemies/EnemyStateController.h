#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <span>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace slowfire {

class PatrolPath;

// Picks the enemy's mood every few seconds (a repeating delayed call, scaled time): a weighted
// draw over 'states', written into the animator's "isFollowing" and "isPatrolling" flags, and
// keeps the node of its patrol route it walks to.
class EnemyStateController : public engine::Component {
public:
    // A mood for the draw; entries 0, 1 and 2 are follow, patrol and stay.
    struct State {
        std::string Name; // for the designer
        int Weight = 0;   // below 0 counts as 0

        template <class Visitor>
        void Reflect(Visitor& v)
        {
            v.Field("Name", Name);
            v.Field("Weight", Weight);
        }
    };

    engine::Handle<PatrolPath> patrolPath;
    bool inverseOrder = false;    // walk the route backwards
    float stateChangeRate = 8.0f; // seconds between two mood draws; 0 or less: draw once
    std::vector<State> states;
    float pathReachingRadius = 1.0f; // metres at which a route node counts as reached

    int totalWeight = 0;              // sum of the weights, at the first frame
    int selectedState = -1;           // position in 'states' of the last drawn mood; -1 none
    int pathDestinationNodeIndex = 0; // the route node being walked to

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("patrolPath", patrolPath);
        v.Field("inverseOrder", inverseOrder);
        v.Field("stateChangeRate", stateChangeRate);
        v.Field("states", states);
        v.Field("pathReachingRadius", pathReachingRadius);
    }

    void Start() override;

    // Draws a mood and writes its flags. With no weight to draw on, the mood stays.
    void GetState();

    // The nearest node that still exists (ties keep the lower index); 0 on an invalid route.
    void SetPathDestinationToClosestNode();
    // The destination node's position; the enemy's own on an invalid route.
    engine::Vector3 GetDestinationOnPath() const;
    // Once the destination is reached, the next node (the previous with inverseOrder), wrapping.
    void UpdatePathDestination();
    bool CheckReachWaypoint() const;
    // A route with at least one node.
    bool HasValidPath() const;

    // The position in 'moods' that a roll in [0, total weight) lands on; -1 when none does.
    static int StateIndexForRoll(std::span<const State> moods, int roll);
    static int TotalWeightOf(std::span<const State> moods);

private:
    void ApplyMood(int index);

    engine::Handle<engine::Animator> animator_;
};

} // namespace slowfire

#pragma once
#include "platform/core/Object.h"
#include "platform/physics/Collision.h"

#include <vector>

namespace engine {

class Collider;
class GameObject;

// Turns the touching pairs of each physics step into enter, stay and exit calls on the
// components of both sides (the collider's object and, when different, its body's object).
// A collider leaving the world ends its pairs at once. Buffers are reused between steps.
class ContactTracker {
public:
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        Vector3 relativeVelocity;                                     // of b against a
        std::array<ContactPoint, Collision::kMaxContacts> contacts{}; // seen from a
        int contactCount = 0;
    };

    ContactTracker();

    // The pairs touching in this step; then EndStep delivers the calls.
    void Report(const Touch& touch);
    void EndStep();
    // Delivers the exits of every pair of 'collider' now.
    void RemoveCollider(const Collider& collider);
    bool IsTouching(const Collider& a, const Collider& b) const;

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        ObjectId a;
        ObjectId b;
        Touch touch;
        bool entered = false; // its enter was delivered: only then does it get an exit
        bool removed = false;
    };
    struct Event {
        Phase phase;
        int pair;    // index in pairs_ for enter and stay
        Touch touch; // for exits, whose pair is gone
    };

    static bool Less(const Pair& x, const Pair& y);
    void QueueExit(const Pair& pair);
    void Deliver();
    void DeliverTouch(Phase phase, const Touch& touch);
    static void DeliverSide(Phase phase, Collider& self, Collider& other, const Touch& touch, bool flipped);
    static void CallObject(GameObject& object, Phase phase, Collider& other, const Collision* collision);

    std::vector<Pair> pairs_;   // sorted by ids
    std::vector<Pair> current_; // reported this step
    std::vector<Event> events_;
    bool delivering_ = false;
};

} // namespace engine

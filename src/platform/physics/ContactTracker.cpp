/*
 * Compares the pairs reported in a step with those of the step before and turns the difference
 * into enter, stay and exit events. Report puts each pair in id order; EndStep sorts them, merges
 * them with the old list, swaps the lists and delivers. The calls may remove colliders in the
 * middle of a delivery: their pairs are then only marked, their exits join the end of the queue,
 * and Deliver erases them last, so the indices held by events stay valid.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// Room for a busy fight from the start, so steps do not grow the buffers.
constexpr size_t kExpectedPairs = 256;

bool IdLess(ObjectId x, ObjectId y) { return x.serial != y.serial ? x.serial < y.serial : x.slot < y.slot; }

bool Alive(const Collider* collider) { return collider && Object::Resolve(collider->id()) == collider; }

Collision MakeCollision(Collider& other, const ContactTracker::Touch& touch, bool flipped)
{
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.gameObject = &other.gameObject();
    // Touches are stored as seen from a. For b's side the velocity and normals change sign and the
    // colliders swap: a normal of (0, 1, 0) for a becomes (0, -1, 0) for b.
    collision.relativeVelocity = flipped ? -touch.relativeVelocity : touch.relativeVelocity;
    collision.contactCount = touch.contactCount;
    for (int i = 0; i < touch.contactCount; ++i) {
        ContactPoint point = touch.contacts[i];
        if (flipped) {
            point.normal = -point.normal;
            std::swap(point.thisCollider, point.otherCollider);
        }
        collision.contacts[i] = point;
    }
    return collision;
}

} // namespace

ContactTracker::ContactTracker()
{
    pairs_.reserve(kExpectedPairs);
    current_.reserve(kExpectedPairs);
    // In the worst case all pairs change in one step: 256 exits and 256 enters make 512 events.
    events_.reserve(2 * kExpectedPairs);
}

bool ContactTracker::Less(const Pair& x, const Pair& y)
{
    if (x.a != y.a)
        return IdLess(x.a, y.a);
    return IdLess(x.b, y.b);
}

void ContactTracker::Report(const Touch& touch)
{
    Pair pair{touch.a->id(), touch.b->id(), touch};
    // Both orders of the same two colliders must give one key, or the merge in EndStep would see
    // an exit and an enter instead of a stay. Swapping the sides also turns everything that is
    // measured from a.
    if (IdLess(pair.b, pair.a)) {
        std::swap(pair.a, pair.b);
        std::swap(pair.touch.a, pair.touch.b);
        pair.touch.relativeVelocity = -pair.touch.relativeVelocity;
        for (int i = 0; i < pair.touch.contactCount; ++i) {
            pair.touch.contacts[i].normal = -pair.touch.contacts[i].normal;
            std::swap(pair.touch.contacts[i].thisCollider, pair.touch.contacts[i].otherCollider);
        }
    }
    current_.push_back(pair);
}

void ContactTracker::EndStep()
{
    std::sort(current_.begin(), current_.end(), Less);
    // A compound pair may be reported once per touching child pair; keep the first.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }),
                   current_.end());
    events_.clear();
    // Walks both sorted lists together. Old pairs that sort before the current one have ended; an
    // equal one goes on. Old {1-2, 1-3} against new {1-3, 2-3} gives exit 1-2, stay 1-3, enter
    // 2-3.
    size_t old = 0;
    for (size_t i = 0; i < current_.size(); ++i) {
        while (old < pairs_.size() && Less(pairs_[old], current_[i]))
            QueueExit(pairs_[old++]);
        const bool existed = old < pairs_.size() && !Less(current_[i], pairs_[old]);
        // Carried over so that a pair from an earlier step still gets its exit if a collider is
        // removed before this step's stay is delivered.
        if (existed)
            current_[i].entered = pairs_[old++].entered;
        events_.push_back({existed ? Phase::Stay : Phase::Enter, static_cast<int>(i), {}});
    }
    while (old < pairs_.size())
        QueueExit(pairs_[old++]);
    // Must come before Deliver: events hold indices into current_, which after the swap are
    // indices into pairs_.
    pairs_.swap(current_);
    current_.clear();
    Deliver();
}

void ContactTracker::RemoveCollider(const Collider& collider)
{
    const ObjectId id = collider.id();
    bool any = false;
    for (Pair& pair : pairs_) {
        // Skipping marked pairs keeps a second removal from queueing the same exit twice.
        if (pair.removed || (pair.a != id && pair.b != id))
            continue;
        pair.removed = true;
        // A pair whose enter was not delivered yet ends without any call; Deliver skips its queued
        // enter because the pair is marked.
        if (pair.entered) {
            QueueExit(pair);
            any = true;
        }
    }
    if (any && !delivering_)
        Deliver();
    // Erasing during a delivery would shift the indices of events still to come, so the running
    // Deliver does it at its end.
    if (!delivering_)
        std::erase_if(pairs_, [](const Pair& pair) { return pair.removed; });
}

bool ContactTracker::IsTouching(const Collider& a, const Collider& b) const
{
    for (const Pair& pair : pairs_)
        if (!pair.removed && ((pair.a == a.id() && pair.b == b.id()) || (pair.a == b.id() && pair.b == a.id())))
            return true;
    return false;
}

void ContactTracker::QueueExit(const Pair& pair)
{
    // Copied because the pair may be erased before delivery. Exits carry no contact points but
    // keep the last relative velocity.
    Touch touch = pair.touch;
    touch.contactCount = 0;
    events_.push_back({Phase::Exit, -1, touch});
}

void ContactTracker::Deliver()
{
    if (delivering_)
        return;
    delivering_ = true;
    // Calls may remove colliders, which queue more exits at the end of this walk.
    for (size_t i = 0; i < events_.size(); ++i) {
        // A copy, since a call may queue exits and make events_ reallocate.
        const Event event = events_[i];
        if (event.phase == Phase::Exit) {
            DeliverTouch(Phase::Exit, event.touch);
            continue;
        }
        Pair& pair = pairs_[event.pair];
        if (pair.removed)
            continue;
        pair.entered = true; // an exit caused by this very call still follows it
        DeliverTouch(event.phase, pair.touch);
    }
    events_.clear();
    delivering_ = false;
    std::erase_if(pairs_, [](const Pair& pair) { return pair.removed; });
}

void ContactTracker::DeliverTouch(Phase phase, const Touch& touch)
{
    // An exit may name a collider that is being destroyed: its memory lives until the end of
    // its OnDisable, and its own components are marked destroyed, so only the other side hears.
    if (phase != Phase::Exit && (!Alive(touch.a) || !Alive(touch.b)))
        return;
    DeliverSide(phase, *touch.a, *touch.b, touch, false);
    DeliverSide(phase, *touch.b, *touch.a, touch, true);
}

void ContactTracker::DeliverSide(Phase phase, Collider& self, Collider& other, const Touch& touch, bool flipped)
{
    GameObject& own = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    if (touch.trigger) {
        CallObject(own, phase, other, nullptr);
        // When the collider sits on the body's own object, this check keeps its components from
        // being called twice.
        if (bodyObject && bodyObject != &own)
            CallObject(*bodyObject, phase, other, nullptr);
        return;
    }
    const Collision collision = MakeCollision(other, touch, flipped);
    CallObject(own, phase, other, &collision);
    if (bodyObject && bodyObject != &own)
        CallObject(*bodyObject, phase, other, &collision);
}

void ContactTracker::CallObject(GameObject& object, Phase phase, Collider& other, const Collision* collision)
{
    // Components added during a call are called too; destroyed or disabled ones are skipped.
    const auto& components = object.components();
    // Walks by index and reads the size anew each time, because a component added by a call may
    // reallocate the list.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (component->IsDestroyed() || !component->isActiveAndEnabled())
            continue;
        if (!collision) {
            if (phase == Phase::Enter)
                component->OnTriggerEnter(other);
            else if (phase == Phase::Stay)
                component->OnTriggerStay(other);
            else
                component->OnTriggerExit(other);
            continue;
        }
        if (phase == Phase::Enter)
            component->OnCollisionEnter(*collision);
        else if (phase == Phase::Stay)
            component->OnCollisionStay(*collision);
        else
            component->OnCollisionExit(*collision);
    }
}

} // namespace engine

/*
 * Tracks which tagged rigid bodies are inside a trigger volume. Enter and exit edit a list of
 * colliders, from which the public list of bodies is rebuilt; Riders first drops the entries whose
 * objects are gone.
 */
#include "player/TriggerAreaCheckParent.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace slowfire {

namespace {

constexpr size_t kExpectedColliders = 8;

} // namespace

void TriggerAreaCheckParent::Awake()
{
    inside_.reserve(kExpectedColliders);
    rigidbodiesInTriggerArea.reserve(kExpectedColliders);
}

void TriggerAreaCheckParent::OnTriggerEnter(engine::Collider& other)
{
    engine::Rigidbody* body = other.attachedRigidbody();
    if (!body || !body->gameObject().CompareTag(riderTag))
        return;
    // One entry per collider, not per body: when one of a body's two colliders leaves, the other
    // entry keeps it listed.
    inside_.push_back({&other, body});
    ListRiders();
}

void TriggerAreaCheckParent::OnTriggerExit(engine::Collider& other)
{
    // Compared by identity: a collider on its way out still matches its own entry.
    const engine::Handle<engine::Collider> leaving(&other);
    std::erase_if(inside_, [&](const Inside& entry) { return entry.collider.id() == leaving.id(); });
    ListRiders();
}

const std::vector<engine::Handle<engine::Rigidbody>>& TriggerAreaCheckParent::Riders()
{
    // A destroyed object is dropped here without needing an exit callback, and the list is rebuilt
    // only if something went.
    if (std::erase_if(inside_, [](const Inside& entry) { return !entry.collider || !entry.body; }) > 0)
        ListRiders();
    return rigidbodiesInTriggerArea;
}

void TriggerAreaCheckParent::ListRiders()
{
    // Rebuilding from scratch keeps the bodies in order of their earliest remaining entry.
    rigidbodiesInTriggerArea.clear();
    for (const Inside& entry : inside_)
        if (std::find(rigidbodiesInTriggerArea.begin(), rigidbodiesInTriggerArea.end(), entry.body) ==
            rigidbodiesInTriggerArea.end())
            rigidbodiesInTriggerArea.push_back(entry.body);
}

} // namespace slowfire

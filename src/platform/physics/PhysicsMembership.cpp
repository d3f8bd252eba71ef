/*
 * Decides which Bullet object each collider and rigidbody lives in, and keeps those objects in
 * step with the transforms. Prepare builds a proxy and parks it, Register takes it into use,
 * Unregister parks it again and Release drops it. Attach either adds a collider's shape to the
 * body above it or gives it a collision object of its own. A body is in Bullet's world only while
 * it has such shapes. Sync finds changes by comparing stored transform versions, layers, scales
 * and owners.
 */
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

// Walks up from the collider's own object to the nearest Rigidbody that has a proxy. One without a
// proxy is passed over, so the collider may join a body further up.
BodyProxy* PhysicsWorld::Impl::FindBody(const Collider& collider) const
{
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject().GetComponent<Rigidbody>(); body && body->proxy_)
            return body->proxy_;
    return nullptr;
}

// Ends in one of three states: a child of the body's shape (body set, no object), a follower (body
// and object both set) or a collider without a body (object only). Detach and Sync tell them apart
// by these two pointers, so the proxy must be detached when it comes in.
void PhysicsWorld::Impl::Attach(ColliderProxy& proxy)
{
    BodyProxy* body = FindBody(*proxy.collider);
    proxy.layer = proxy.collider->gameObject().layer();
    // Triggers, meshes and parts on another layer than the body follow it without being
    // part of its shape: they report contacts but do not push (a hit box on the player layer).
    const bool follower =
        body && (proxy.collider->isTrigger || proxy.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ||
                 proxy.layer != body->rigidbody->gameObject().layer());
    const bool ownObject = !body || follower;
    proxy.version = proxy.collider->transform().changeVersion();
    proxy.collider->attachedBody_ = body ? body->rigidbody : nullptr;
    if (!ownObject) {
        AttachToBody(proxy, *body);
        return;
    }
    proxy.body = body;
    // The object from Prepare or the last Detach is used again, so switching a collider off and on
    // does not make a new one.
    proxy.object = proxy.spareObject ? std::move(proxy.spareObject) : std::make_unique<btCollisionObject>();
    proxy.object->setCollisionShape(proxy.shape.get());
    proxy.object->setUserPointer(&proxy);
    proxy.object->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (proxy.collider->isTrigger || follower)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    proxy.object->setCollisionFlags(flags);
    // The pose has to be set before the object is added, because Bullet computes its broadphase
    // box at that moment.
    proxy.object->setWorldTransform(ColliderWorldPose(proxy));
    dynamics.addCollisionObject(proxy.object.get());
}

void PhysicsWorld::Impl::Detach(ColliderProxy& proxy)
{
    proxy.collider->attachedBody_ = nullptr;
    // Followers and colliders without a body own an object, which is kept as the spare. On a proxy
    // that is already detached neither branch runs, so only attachedBody_ is cleared.
    if (proxy.object) {
        dynamics.removeCollisionObject(proxy.object.get());
        proxy.spareObject = std::move(proxy.object);
        proxy.body = nullptr;
        return;
    }
    if (proxy.body)
        DetachFromBody(proxy);
}

void PhysicsWorld::Impl::AttachToBody(ColliderProxy& proxy, BodyProxy& body)
{
    // The child is stored relative to the body: with no rotation, a body at x = 5 and a collider
    // at x = 7 give a local x of 2.
    const btTransform bodyPose = Pose(body.rigidbody->transform().position(), body.rigidbody->transform().rotation());
    proxy.body = &body;
    // Read before adding, as Bullet appends: with two children present the new index is 2. The
    // children vector must keep the same order as the compound, since childIndex is used for both.
    proxy.childIndex = body.compound->getNumChildShapes();
    body.compound->addChildShape(bodyPose.inverse() * ColliderWorldPose(proxy), proxy.shape.get());
    body.children.push_back(&proxy);
    RefreshBody(body);
}

void PhysicsWorld::Impl::DetachFromBody(ColliderProxy& proxy)
{
    BodyProxy& body = *proxy.body;
    // Bullet moves the last child into the freed slot; the proxies follow.
    const int index = proxy.childIndex;
    body.compound->removeChildShapeByIndex(index);
    // With children A, B, C and A removed, C takes index 0. If the removed proxy is itself the
    // last, these lines write its own index back, so childIndex may only be cleared afterwards.
    body.children[index] = body.children.back();
    body.children[index]->childIndex = index;
    body.children.pop_back();
    proxy.body = nullptr;
    proxy.childIndex = -1;
    RefreshBody(body);
}

// Has to run after each change to the list of children: it picks the Bullet shape, brings the body
// into the world or takes it out, and has the settings applied again.
void PhysicsWorld::Impl::RefreshBody(BodyProxy& body)
{
    if (body.children.empty()) {
        RemoveBodyFromWorld(body);
        return;
    }
    // Bullet widens the compound's box when a child is added but does not shrink it when one is
    // removed by index.
    body.compound->recalculateLocalAabb();
    const bool single = body.children.size() == 1;
    // A lone child is used directly, without the compound around it. Its place relative to the
    // body then moves into shapeOffset; with two or more children the compound holds the places
    // and the offset is identity.
    body.shapeOffset = single ? body.compound->getChildTransform(0) : btTransform::getIdentity();
    body.body->setCollisionShape(single ? body.children[0]->shape.get() : body.compound.get());
    body.appliedMass = -1.0f; // inertia follows the shape
    if (!body.inWorld) {
        AddBodyToWorld(body);
    } else {
        // Cached pairs hold collision algorithms chosen for the old shape, so they are dropped.
        // The object is then placed again because shapeOffset may have changed.
        dynamics.getPairCache()->cleanProxyFromPairs(body.body->getBroadphaseHandle(), &dispatcher);
        const Transform& transform = body.rigidbody->transform();
        body.PlaceObject(Pose(transform.position(), transform.rotation()), false);
    }
    ApplySettings(body);
    dynamics.updateSingleAabb(body.body.get());
}

void PhysicsWorld::Impl::AddBodyToWorld(BodyProxy& body)
{
    const Transform& transform = body.rigidbody->transform();
    body.PlaceObject(Pose(transform.position(), transform.rotation()), true);
    body.version = transform.changeVersion();
    // Both ends of the interpolation start at the same pose, so the body does not appear to slide
    // in from an old place.
    body.previousPosition = body.currentPosition = transform.position();
    body.previousRotation = body.currentRotation = transform.rotation();
    body.appliedMass = -1.0f;
    // Settings come before addRigidBody, which reads the static and kinematic flags to choose the
    // body's lists and collision groups.
    ApplySettings(body);
    dynamics.addRigidBody(body.body.get());
    body.inWorld = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyProxy& body)
{
    if (!body.inWorld)
        return;
    dynamics.removeRigidBody(body.body.get());
    body.inWorld = false;
}

// Lets each registered collider below root choose its owner again. One that sits under a nearer
// body goes back to that body, as FindBody stops at the nearest.
void PhysicsWorld::Impl::ReattachColliders(const Transform& root)
{
    reattached.clear();
    root.gameObject().GetComponentsInChildren(reattached, true);
    for (Collider* collider : reattached)
        if (collider->proxy_) {
            Detach(*collider->proxy_);
            Attach(*collider->proxy_);
        }
}

void PhysicsWorld::Impl::Sync()
{
    syncedFrame = world.time.frameCount;
    // Bodies go first: SyncCollider may read a body's placed pose, which must already match its
    // transform.
    for (auto& body : bodies)
        if (body->inWorld && body->version != body->rigidbody->transform().changeVersion())
            SyncBody(*body);
    for (auto& proxy : colliders) {
        // A new layer can turn a part of the shape into a follower or the reverse, so the collider
        // is attached afresh even if it has not moved.
        if (proxy->body && proxy->layer != proxy->collider->gameObject().layer()) {
            Detach(*proxy);
            Attach(*proxy);
        } else if (proxy->version != proxy->collider->transform().changeVersion()) {
            SyncCollider(*proxy);
        }
    }
}

// Treats a transform changed from outside as a jump: the previous and current poses are both
// overwritten, so nothing is blended across the gap, and a dynamic body is woken to react to its
// new place.
void PhysicsWorld::Impl::SyncBody(BodyProxy& body)
{
    const Transform& transform = body.rigidbody->transform();
    body.version = transform.changeVersion();
    body.PlaceObject(Pose(transform.position(), transform.rotation()), true);
    body.previousPosition = body.currentPosition = transform.position();
    body.previousRotation = body.currentRotation = transform.rotation();
    if (!body.appliedKinematic)
        body.body->activate(true);
    dynamics.updateSingleAabb(body.body.get());
}

void PhysicsWorld::Impl::SyncCollider(ColliderProxy& proxy)
{
    const Transform& transform = proxy.collider->transform();
    proxy.version = transform.changeVersion();
    const bool rescaled = !(transform.lossyScale() == proxy.scale);
    const BodyProxy* owner = FindBody(*proxy.collider);
    // A new scale needs a new shape, and a new owner means the collider was moved in the hierarchy
    // or a body above it came or went. Detach comes before BuildShape so that no Bullet object
    // still uses the shape being replaced.
    if (rescaled || owner != proxy.body) {
        Detach(proxy);
        if (rescaled)
            BuildShape(proxy);
        Attach(proxy);
        return;
    }
    if (proxy.object) {
        proxy.object->setWorldTransform(ColliderWorldPose(proxy));
        dynamics.updateSingleAabb(proxy.object.get());
        return;
    }
    BodyProxy& body = *proxy.body;
    const Transform& bodyTransform = body.rigidbody->transform();
    const btTransform local =
        Pose(bodyTransform.position(), bodyTransform.rotation()).inverse() * ColliderWorldPose(proxy);
    const btTransform& current = body.compound->getChildTransform(proxy.childIndex);
    // A part that merely travelled with its body has the same local pose apart from rounding, and
    // stops here. The first limit is a squared length: 1e-10 means a shift of 1e-5 units.
    const bool moved = (local.getOrigin() - current.getOrigin()).length2() > 1e-10f ||
                       local.getRotation().angleShortestPath(current.getRotation()) > 1e-5f;
    if (!moved)
        return;
    body.compound->updateChildTransform(proxy.childIndex, local, true);
    // With a lone child Bullet ignores the compound, so the new place must go into shapeOffset as
    // well. The body's pose is read before the offset changes and put back after, so the shape
    // shifts while the body stays.
    if (!body.UsesCompound()) {
        const btTransform objectPose = body.ObjectPose();
        body.shapeOffset = local;
        body.PlaceObject(objectPose, false);
    }
    dynamics.updateSingleAabb(body.body.get());
}

// Optional early work: Register calls it too, and it does nothing when a proxy is already live or
// parked. The spare object is made even though the collider may end up inside a body's shape.
void PhysicsWorld::Prepare(Collider& collider)
{
    if (collider.proxy_ || collider.parked_)
        return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->spareObject = std::make_unique<btCollisionObject>();
    impl_->BuildShape(*proxy);
    impl_->parkedColliders.Park(std::move(proxy), collider.parked_);
}

void PhysicsWorld::Register(Collider& collider)
{
    if (collider.proxy_)
        return;
    Prepare(collider);
    std::unique_ptr<ColliderProxy> proxy = impl_->parkedColliders.Take(collider.parked_);
    // A parked shape may be out of date, either flagged by Rebuild or built at a different scale.
    if (proxy->shapeStale || !(collider.transform().lossyScale() == proxy->scale))
        impl_->BuildShape(*proxy);
    collider.proxy_ = proxy.get();
    impl_->Attach(*proxy);
    // The proxy's index in colliders, which Unregister relies on to find it; it must be kept right
    // whenever entries move.
    proxy->slot = impl_->colliders.size();
    impl_->colliders.push_back(std::move(proxy));
}

void PhysicsWorld::Unregister(Collider& collider)
{
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy)
        return;
    impl_->Detach(*proxy);
    collider.proxy_ = nullptr;
    // Unloading a level removes thousands at once: swap with the last, no search.
    auto& colliders = impl_->colliders;
    std::unique_ptr<ColliderProxy> owned = std::move(colliders[proxy->slot]);
    // Of five colliders with slot 1 leaving, the one in slot 4 moves to 1 and has its slot
    // updated. When the leaving one is already last there is nothing to move.
    if (proxy->slot + 1 < colliders.size()) {
        colliders[proxy->slot] = std::move(colliders.back());
        colliders[proxy->slot]->slot = proxy->slot;
    }
    colliders.pop_back();
    impl_->contacts.RemoveCollider(collider);
    impl_->parkedColliders.Park(std::move(owned), collider.parked_);
}

// The pointer that Take returns is dropped at once, which destroys the parked proxy. A live proxy
// is not parked, so Unregister has to come first.
void PhysicsWorld::Release(Collider& collider) { impl_->parkedColliders.Take(collider.parked_); }

// A parked shape is only marked, and built again at the next Register; a live one is replaced at
// once, between Detach and Attach.
void PhysicsWorld::Rebuild(Collider& collider)
{
    if (collider.parked_)
        collider.parked_->shapeStale = true;
    if (!collider.proxy_)
        return;
    impl_->Detach(*collider.proxy_);
    impl_->BuildShape(*collider.proxy_);
    impl_->Attach(*collider.proxy_);
}

void PhysicsWorld::Prepare(Rigidbody& rigidbody)
{
    if (rigidbody.proxy_ || rigidbody.prepared_)
        return;
    // Room for the usual handful of parts, so attaching them allocates nothing.
    constexpr size_t kReservedParts = 4;
    auto body = std::make_unique<BodyProxy>();
    body->rigidbody = &rigidbody;
    // False turns off the compound's internal bounding-box tree.
    body->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body->compound.get());
    body->body = std::make_unique<btRigidBody>(info);
    body->body->setUserPointer(body.get());
    body->body->setUserIndex(kBodyObject);
    body->children.reserve(kReservedParts);
    impl_->preparedBodies.Park(std::move(body), rigidbody.prepared_);
}

void PhysicsWorld::Register(Rigidbody& rigidbody)
{
    if (rigidbody.proxy_)
        return;
    Prepare(rigidbody);
    std::unique_ptr<BodyProxy> body = impl_->preparedBodies.Take(rigidbody.prepared_);
    // Set before ReattachColliders, because FindBody passes over bodies without a proxy.
    rigidbody.proxy_ = body.get();
    BodyProxy& raw = *body;
    impl_->bodies.push_back(std::move(body));
    impl_->ReattachColliders(rigidbody.transform());
    // True only if a collider became part of the shape; a body with nothing but triggers stays out
    // of the world.
    if (raw.inWorld) {
        raw.body->setLinearVelocity(ToBt(rigidbody.pendingVelocity_));
        raw.body->setAngularVelocity(ToBt(rigidbody.pendingAngularVelocity_));
    }
}

void PhysicsWorld::Release(Rigidbody& rigidbody) { impl_->preparedBodies.Take(rigidbody.prepared_); }

void PhysicsWorld::Unregister(Rigidbody& rigidbody)
{
    BodyProxy* body = rigidbody.proxy_;
    if (!body)
        return;
    // Saved while the proxy is still set and in the world, since BodyVelocity would otherwise
    // return the old pending values.
    rigidbody.pendingVelocity_ = BodyVelocity(rigidbody, false);
    rigidbody.pendingAngularVelocity_ = BodyVelocity(rigidbody, true);
    impl_->RemoveBodyFromWorld(*body);
    // Cleared before anything is attached again, so that FindBody skips this body and the
    // colliders go to one further up or stand alone.
    rigidbody.proxy_ = nullptr;
    std::vector<ColliderProxy*>& children = impl_->orphans;
    // Copied because DetachFromBody shortens body->children during the loop.
    children.assign(body->children.begin(), body->children.end());
    for (ColliderProxy* child : children)
        impl_->DetachFromBody(*child);
    for (auto& proxy : impl_->colliders)
        if (proxy->body == body) // triggers and meshes that followed the body
            impl_->Detach(*proxy);
    auto it =
        std::find_if(impl_->bodies.begin(), impl_->bodies.end(), [body](const auto& b) { return b.get() == body; });
    // Ownership is taken out before the erase, which would otherwise destroy the proxy that is
    // parked below.
    std::unique_ptr<BodyProxy> owned = std::move(*it);
    impl_->bodies.erase(it);
    for (ColliderProxy* child : children)
        impl_->Attach(*child);
    // Picks up the followers detached above: a registered collider with neither object nor body is
    // waiting to be attached.
    for (auto& proxy : impl_->colliders)
        if (!proxy->object && !proxy->body)
            impl_->Attach(*proxy);
    // Kept at rest for the next enable (a gun put away and taken out again).
    owned->body->clearForces();
    owned->body->setLinearVelocity(btVector3(0, 0, 0));
    owned->body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because setActivationState does not change a body whose deactivation is disabled.
    owned->body->forceActivationState(ACTIVE_TAG);
    owned->body->setDeactivationTime(0.0f);
    // A target left by MoveBody must not outlast this registration and act on the next one.
    owned->hasTargetPosition = false;
    owned->hasTargetRotation = false;
    impl_->preparedBodies.Park(std::move(owned), rigidbody.prepared_);
}

} // namespace engine

/*
 * Runs one fixed physics step and carries state between game objects and Bullet. Before the step,
 * transforms, body settings and move targets go into Bullet; after it, fast bodies are pulled back
 * to what they hit, poses return to the transforms and contacts go to the tracker. FixedStep sets
 * the order, and the parts depend on it: the starts recorded before the step are what
 * ClampContinuousMotion measures from, and WriteBack clears the targets that ApplyKinematicTargets
 * used.
 */
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Bullet's linear damping is per-second decay; drag is the rate of an exponential decay.
btScalar DampingOf(float drag) { return drag <= 0.0f ? 0.0f : 1.0f - std::exp(-drag); }

bool IsContinuous(const BodyProxy& body)
{
    return body.inWorld && !body.appliedKinematic &&
           body.rigidbody->collisionDetectionMode == CollisionDetectionMode::Continuous && body.body->isActive();
}

// Uses the middle of the bounding box and not the body's origin, because colliders may sit well
// away from the origin.
btVector3 ShapeCentre(const BodyProxy& body)
{
    btVector3 min, max;
    body.body->getCollisionShape()->getAabb(body.body->getWorldTransform(), min, max);
    return (min + max) * 0.5f;
}

} // namespace

void PhysicsWorld::FixedStep(float fixedDeltaTime)
{
    impl_->RemoveDestroyed();
    impl_->Sync();
    for (auto& body : impl_->bodies)
        if (body->inWorld)
            impl_->ApplySettings(*body);
    impl_->ApplyKinematicTargets();
    impl_->DropIgnoredPairs();
    impl_->RecordContinuousStarts();
    // With zero substeps Bullet advances once by exactly the given time, without its own
    // accumulator or interpolation.
    impl_->dynamics.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    impl_->ClampContinuousMotion();
    impl_->WriteBack();
    impl_->Sync(); // children of moved bodies
    impl_->ReportContacts();
    impl_->syncedFrame = -1; // what moves after the step is read at the next query
}

void PhysicsWorld::Impl::RemoveDestroyed()
{
    // Exit calls may disable more colliders; their memory lives until the end of the frame.
    removals.clear();
    // Collected first and unregistered afterwards, so that Unregister does not run while this loop
    // walks the colliders.
    for (auto& proxy : colliders)
        if (proxy->collider->IsDestroyed())
            removals.push_back(proxy->collider);
    for (Collider* collider : removals)
        owner.Unregister(*collider);
}

// Runs before each step, so changes to the rigidbody's fields take effect at the next one. Only a
// change of mass or kinematic state needs the costly removal and return to the world.
void PhysicsWorld::Impl::ApplySettings(BodyProxy& body)
{
    const Rigidbody& settings = *body.rigidbody;
    btRigidBody& rb = *body.body;
    const bool kinematic = settings.isKinematic;
    const float mass = kinematic ? 0.0f : std::max(settings.mass, 1e-4f);
    if (kinematic != body.appliedKinematic || mass != body.appliedMass) {
        const bool wasInWorld = body.inWorld;
        // Bullet sorts a body into static, kinematic or dynamic when it is added, so the body must
        // be out while that changes.
        if (wasInWorld)
            dynamics.removeRigidBody(&rb);
        btVector3 inertia(0, 0, 0);
        // A kinematic body keeps zero inertia, and a body without colliders has no shape to
        // compute it from.
        if (!kinematic && !body.children.empty())
            body.body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        rb.setMassProps(mass, inertia);
        // Must follow setMassProps, which marks a body of zero mass as static; a kinematic body
        // needs its own flag instead.
        int flags =
            rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (kinematic)
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        // A kinematic body is kept from falling asleep, so its moves are always taken up.
        rb.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        rb.updateInertiaTensor();
        body.appliedKinematic = kinematic;
        body.appliedMass = mass;
        if (wasInWorld)
            dynamics.addRigidBody(&rb);
    }
    // Keeps Bullet from giving the body the world's gravity when it is added, as each body has its
    // own setting.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(settings.useGravity ? dynamics.getGravity() : btVector3(0, 0, 0));
    rb.setDamping(DampingOf(settings.drag), DampingOf(settings.angularDrag));
    rb.setFriction(settings.friction);
    const int c = settings.constraints;
    // A factor of 0 blocks an axis: freezing only position y gives (1, 0, 1).
    rb.setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    rb.setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    // Frozen axes do not move, whatever velocity was set.
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    if (settings.collisionDetectionMode == CollisionDetectionMode::Continuous && !body.children.empty()) {
        btVector3 min, max;
        body.body->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 extent = (max - min) * 0.5f;
        // The thinnest side decides. Half sizes (0.5, 0.5, 0.1) give a threshold of 0.05 and a
        // sphere radius of 0.09, which fits inside the body.
        const btScalar smallest = std::min({extent.x(), extent.y(), extent.z()});
        rb.setCcdMotionThreshold(smallest * 0.5f);
        rb.setCcdSweptSphereRadius(smallest * 0.9f);
    } else {
        // Zero turns off Bullet's own check and also makes ClampContinuousMotion skip the body.
        rb.setCcdMotionThreshold(0.0f);
    }
}

void PhysicsWorld::Impl::ApplyKinematicTargets()
{
    for (auto& body : bodies) {
        if (!body->inWorld || (!body->hasTargetPosition && !body->hasTargetRotation))
            continue;
        // Starting from the present pose keeps the part that has no target: with only a position
        // set, the rotation stays.
        btTransform pose = body->ObjectPose();
        if (body->hasTargetPosition)
            pose.setOrigin(ToBt(body->targetPosition));
        if (body->hasTargetRotation)
            pose.setRotation(ToBt(body->targetRotation));
        body->PlaceObject(pose, !body->appliedKinematic);
        if (!body->appliedKinematic)
            body->body->activate(true);
        dynamics.updateSingleAabb(body->body.get());
    }
}

// Pairs found before a layer switch or a layer change that no longer collide.
void PhysicsWorld::Impl::DropIgnoredPairs()
{
    struct Drop final : btOverlapCallback {
        const Impl* impl;
        bool processOverlap(btBroadphasePair& pair) override
        {
            // Returning true tells Bullet to remove the pair from its cache.
            return !impl->ShouldPair(*static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                     *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } drop;
    drop.impl = this;
    dynamics.getPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
}

void PhysicsWorld::Impl::RecordContinuousStarts()
{
    for (auto& body : bodies)
        if (IsContinuous(*body))
            body->stepStart = ShapeCentre(*body);
}

// Bullet clamps only convex bodies; ours are compounds. A sphere inside the body sweeps the
// step's motion, and a body that passed through something is put back where it met it.
void PhysicsWorld::Impl::ClampContinuousMotion()
{
    for (auto& body : bodies) {
        if (!IsContinuous(*body) || body->body->getCcdMotionThreshold() <= 0.0f)
            continue;
        const btVector3 motion = ShapeCentre(*body) - body->stepStart;
        const btScalar length = motion.length();
        // Shorter moves are left to the normal contact solver.
        if (length <= body->body->getCcdMotionThreshold())
            continue;
        QueryFilter filter;
        filter.layerMask = LayerMask::Everything();
        filter.triggers = QueryTriggerInteraction::Ignore;
        // Without this the sphere would meet the body's own colliders, as it starts inside them.
        filter.ignoreBody = body->rigidbody;
        filter.queryLayer = body->rigidbody->gameObject().layer();
        querySphere.setUnscaledRadius(body->body->getCcdSweptSphereRadius());
        RaycastHit hit;
        HitList hits{std::span<RaycastHit>(&hit, 1)};
        Sweep(querySphere, btTransform(btQuaternion::getIdentity(), body->stepStart), FromBt(motion / length), length,
              filter, hits);
        if (hits.count == 0)
            continue;
        btTransform pose = body->body->getWorldTransform();
        // Takes back the part of the motion after the hit. With a motion of 2 and a hit at 0.5,
        // the body goes back by three quarters of it, or 1.5. The rotation gained in the step
        // stays.
        pose.setOrigin(pose.getOrigin() - motion * (1.0f - hit.distance / length));
        body->body->setWorldTransform(pose);
        body->body->setInterpolationWorldTransform(pose);
        dynamics.updateSingleAabb(body->body.get());
    }
}

void PhysicsWorld::Impl::WriteBack()
{
    for (auto& body : bodies) {
        if (!body->inWorld)
            continue;
        // Read before the next line clears the targets, or a moved kinematic body would look
        // still.
        const bool moved = !body->appliedKinematic || body->hasTargetPosition || body->hasTargetRotation;
        body->hasTargetPosition = body->hasTargetRotation = false;
        // Done before the early exit, so a body at rest ends up with equal previous and current
        // poses.
        body->previousPosition = body->currentPosition;
        body->previousRotation = body->currentRotation;
        if (!moved || (!body->appliedKinematic && !body->body->isActive()))
            continue;
        const btTransform pose = body->ObjectPose();
        Transform& transform = body->rigidbody->transform();
        body->currentPosition = FromBt(pose.getOrigin());
        body->currentRotation = FromBt(pose.getRotation());
        transform.SetPositionAndRotation(body->currentPosition, body->currentRotation);
        // Taken after the write, so it already includes the change made here.
        body->version = transform.changeVersion();
    }
}

// Turns each Bullet manifold with contact points into one touch between two colliders. The child
// indices of the first point pick the colliders for the whole manifold.
void PhysicsWorld::Impl::ReportContacts()
{
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold.getNumContacts();
        // A manifold can exist while only the bounding boxes meet.
        if (points == 0)
            continue;
        const btCollisionObject& objectA = *manifold.getBody0();
        const btCollisionObject& objectB = *manifold.getBody1();
        ColliderProxy* a = ColliderOf(objectA, manifold.getContactPoint(0).m_index0);
        ColliderProxy* b = ColliderOf(objectB, manifold.getContactPoint(0).m_index1);
        if (!a || !b || !LayersCollide(a->collider->gameObject().layer(), b->collider->gameObject().layer()))
            continue;
        ContactTracker::Touch touch;
        touch.a = a->collider;
        touch.b = b->collider;
        touch.trigger = a->collider->isTrigger || b->collider->isTrigger;
        // Triggers are reported without velocity or contact points.
        if (!touch.trigger) {
            const btRigidBody* bodyA = btRigidBody::upcast(&objectA);
            const btRigidBody* bodyB = btRigidBody::upcast(&objectB);
            const bool dynamicA = bodyA && !bodyA->isStaticOrKinematicObject();
            const bool dynamicB = bodyB && !bodyB->isStaticOrKinematicObject();
            if (!dynamicA && !dynamicB)
                continue; // kinematic against static or kinematic: no collision calls
            const btVector3 va = bodyA ? bodyA->getLinearVelocity() : btVector3(0, 0, 0);
            const btVector3 vb = bodyB ? bodyB->getLinearVelocity() : btVector3(0, 0, 0);
            // The velocity of B as seen from A: with A moving at (3, 0, 0) and B at rest it is
            // (-3, 0, 0). An object that is no rigid body counts as still.
            touch.relativeVelocity = FromBt(vb - va);
            touch.contactCount = std::min(points, Collision::kMaxContacts);
            for (int i = 0; i < touch.contactCount; ++i) {
                const btManifoldPoint& point = manifold.getContactPoint(i);
                touch.contacts[i] = {FromBt(point.getPositionWorldOnB()), FromBt(point.m_normalWorldOnB),
                                     point.getDistance(), a->collider, b->collider};
            }
        }
        contacts.Report(touch);
    }
    // Called even when nothing touched, and only after the last report, to close the step for the
    // tracker.
    contacts.EndStep();
}

} // namespace engine

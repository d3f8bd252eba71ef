/*
 * Puts together the colliders, bodies and bullets the prop tests need, all inside the rig's own
 * world, so the returned pointers refer to objects of that world. The constructor ensures there is
 * a physics world before any collider is added. AddPiece builds on AddBox, while Fire sets up a
 * whole projectile with its graphic.
 */
#include "PropRig.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/Projectile.h"

namespace testing_support {

using engine::GameObject;
using engine::Vector3;

PropRig::PropRig()
{
    engine::PhysicsWorld::Ensure(world);
}

GameObject* PropRig::AddBox(const char* name, const Vector3& position, const Vector3& size, int layer,
                            engine::Transform* parent)
{
    GameObject* box = world.CreateGameObject(name);
    if (parent)
        box->transform().SetParent(parent, false);
    // Set after parenting, so the position is a world position even under a parent that has been
    // moved or turned.
    box->transform().SetPosition(position);
    box->SetLayer(layer);
    box->AddComponent<engine::BoxCollider>()->size = size;
    return box;
}

engine::Rigidbody* PropRig::AddPiece(const char* name, const Vector3& position, engine::Transform* parent, int layer)
{
    GameObject* piece = AddBox(name, position, {0.2f, 0.2f, 0.2f}, layer, parent);
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    return body;
}

GameObject* PropRig::AddBall(const char* name, const Vector3& position, int layer)
{
    GameObject* ball = world.CreateGameObject(name);
    ball->transform().SetPosition(position);
    ball->SetLayer(layer);
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return ball;
}

slowfire::Projectile* PropRig::Fire(const Vector3& from, float damage, float forceMultiplier)
{
    // The bullet's fields and its graphic child are all in place before the build closes.
    world.BeginBuild();
    GameObject* object = world.CreateGameObject("bullet");
    object->transform().SetPosition(from);
    auto* bullet = object->AddComponent<slowfire::Projectile>();
    bullet->destructibleLayer = kPropLayer;
    bullet->secretLayer = kPropLayer;
    bullet->ressourceLayer = kPropLayer;
    // Without gravity the flight stays level, so tests can aim by matching x and y.
    bullet->gravityModifier = 0.0f;
    // About 1.7 units per 60 Hz frame, so a target 10 units away is reached in about six frames.
    bullet->speed = 100.0f;
    bullet->range = 100.0f;
    bullet->damage = damage;
    bullet->forceMultiplier = forceMultiplier;
    GameObject* graphic = world.CreateGameObject("graphic");
    graphic->transform().SetParent(&object->transform(), false);
    bullet->graphic = graphic;
    world.EndBuild();
    return bullet;
}

} // namespace testing_support

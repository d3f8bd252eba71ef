/*
 * These tests pin down the object model that components build on: lookup along the parent chain,
 * what a change of parent does to a pose, when handles go empty, and how a callback list behaves
 * while it runs. Each test makes a World of its own, which creates the objects and takes the
 * destroy requests. Some effects show as soon as a call returns and others are checked after a
 * step, so the place of each Step call is part of what is tested.
 */
#include "platform/core/CallbackList.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vector3;
using engine::World;

namespace {

class Health : public engine::Component {};
class BossHealth : public Health {};

TEST(ObjectModelTest, ComponentLookUpOnSelfParentsAndChildren)
{
    World world;
    GameObject* root = world.CreateGameObject("root");
    GameObject* child = world.CreateGameObject("child");
    child->transform().SetParent(&root->transform());
    auto* boss = child->AddComponent<BossHealth>();
    auto* health = root->AddComponent<Health>();

    EXPECT_EQ(child->GetComponent<Health>(), boss) << "a derived component answers for its base";
    EXPECT_EQ(child->GetComponentInParent<Health>(), boss);
    // The lookup starts at the object itself and goes on to its children: root's own Health is not
    // a BossHealth, so the answer comes from the child.
    EXPECT_EQ(root->GetComponentInChildren<BossHealth>(), boss);
    std::vector<Health*> all;
    root->GetComponentsInChildren(all);
    // The order matters here: root's own component comes before the child's.
    EXPECT_EQ(all, (std::vector<Health*>{health, boss}));
    EXPECT_EQ(world.FindObjectOfType<BossHealth>(), boss);
    child->SetActive(false);
    // An object that is not active is skipped by the search unless true is passed, as the next
    // check does.
    EXPECT_EQ(world.FindObjectOfType<BossHealth>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<BossHealth>(true), boss);
}

TEST(ObjectModelTest, ReparentingKeepsWorldPoseOrLocalPoseAndRefusesCycles)
{
    World world;
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    GameObject* child = world.CreateGameObject("child");
    child->transform().SetPosition({10, 0, 5});

    // With true the world pose is kept and the local one recomputed: the child is 5 along world z
    // from the parent, which becomes -5 on the parent's local x.
    child->transform().SetParent(&parent->transform(), true);
    const Vector3 kept = child->transform().position();
    EXPECT_NEAR(kept.x, 10, 1e-4);
    EXPECT_NEAR(kept.z, 5, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().x, -5, 1e-4) << "+z of the world is -x of a parent yawed 90";

    // With false the local pose is kept instead, so the local x of -5 now reads as the world x.
    child->transform().SetParent(nullptr, false);
    EXPECT_NEAR(child->transform().position().x, -5, 1e-4);
    child->transform().SetParent(&parent->transform());
    // The child hangs under parent again, so this would close a loop; the call answers false and
    // parent stays a root.
    EXPECT_FALSE(parent->transform().SetParent(&child->transform()));
    EXPECT_EQ(parent->transform().parent(), nullptr);

    const Vector3 forward = parent->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-5) << "yaw 90 turns forward (+z) to the right (+x)";
}

TEST(ObjectModelTest, HandlesToComponentsAndObjectsEmptyOnDestroy)
{
    World world;
    GameObject* object = world.CreateGameObject("a");
    engine::Handle<Health> health = object->AddComponent<Health>();
    engine::Handle<GameObject> handle = object;
    world.Destroy(health.Get());
    // The handle is empty right after Destroy, before a step has run.
    EXPECT_FALSE(health);
    EXPECT_TRUE(handle);
    world.Step(0.1f);
    EXPECT_EQ(object->GetComponent<Health>(), nullptr);
    world.Destroy(object, 0.5f);
    // Four steps of 0.1 reach 0.4 of the 0.5 delay, so the object is still there; the fifth step
    // takes it.
    world.StepFrames(4, 0.1f);
    EXPECT_TRUE(handle);
    world.Step(0.1f);
    EXPECT_FALSE(handle);
}

class Target : public engine::Component {
public:
    int hits = 0;
    engine::CallbackList* list = nullptr;
    void Hit() { ++hits; }
    void ClearList() { list->Clear(); }
};

TEST(CallbackListTest, InvokesInOrderSafeToChangeWhileInvokedAndSkipsDestroyedTargets)
{
    World world;
    auto* first = world.CreateGameObject("first")->AddComponent<Target>();
    auto* second = world.CreateGameObject("second")->AddComponent<Target>();
    engine::CallbackList list;
    first->list = &list;
    list.AddListener(first, &Target::Hit);
    // This sits between the two Hit listeners, so the list is emptied after first is hit and
    // before second's turn.
    list.AddListener(first, &Target::ClearList);
    list.AddListener(second, &Target::Hit);
    list.Invoke();
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(second->hits, 0) << "cleared during the invoke";
    EXPECT_EQ(list.Count(), 0);

    int argument = 0;
    list.AddCall(engine::CallbackList::Operation::Bind(
                     second, [&argument](const engine::CallArgument& a) { argument = std::get<int>(a); }),
                 7);
    list.AddListener(second, &Target::Hit);
    list.Invoke();
    EXPECT_EQ(argument, 7);
    EXPECT_EQ(second->hits, 1);
    list.RemoveListener(second, &Target::Hit);
    world.Destroy(&second->gameObject());
    // Reset so that a call still reaching the lambda would show as 7; the bound call was not
    // removed, and no step has run since Destroy.
    argument = 0;
    list.Invoke();
    EXPECT_EQ(argument, 0) << "its target was destroyed";
}

} // namespace

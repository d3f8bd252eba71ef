/*
 * Components here subscribe to events through Subscriptions members, which end the registrations
 * when their scope ends: on disable by default, or on destruction when asked. The tests raise
 * events around disabling, re-enabling and destroying, and count calls and remaining handlers. Two
 * of the events are globals shared by the tests, and a third belongs to a component that can die
 * before its follower.
 */
#include "platform/core/Subscriptions.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Subscriptions;
using engine::World;

namespace {

// Both events outlive the world of a test, so TearDown clears them to keep handlers from reaching
// the next test.
engine::Event<int> valueChanged;
engine::Event<> tick;

// Listens while enabled, and to 'tick' until destroyed; may disable itself from a handler.
class Listener : public engine::Component {
public:
    int values = 0;
    int ticks = 0;
    bool disableOnValue = false;

    // Added in Awake rather than OnEnable: this scope is not emptied on disable, so adding on each
    // enable would pile up registrations.
    void Awake() override { lifetime_.Add(tick, this, &Listener::OnTick); }
    void OnEnable() override { subs_.Add(valueChanged, this, &Listener::OnValue); }

    int enabledCount() const { return subs_.Count(); }

private:
    void OnValue(int)
    {
        ++values;
        if (disableOnValue)
            SetEnabled(false);
    }
    void OnTick() { ++ticks; }

    Subscriptions subs_{*this};
    Subscriptions lifetime_{*this, Subscriptions::Until::Destroyed};
};

// An object with an event of its own, which goes when the object goes.
class Announcer : public engine::Component {
public:
    engine::Event<> announced;
};

// Follows an announcer's event while enabled.
class Follower : public engine::Component {
public:
    Announcer* announcer = nullptr;
    int heard = 0;

    // The announcer is passed along with its event so that the subscription can tell when the
    // event's owner is gone. The pointer must be set before the component is enabled.
    void OnEnable() override { subs_.Add(*announcer, announcer->announced, this, &Follower::Hear); }

private:
    void Hear() { ++heard; }

    Subscriptions subs_{*this};
};

class SubscriptionsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        valueChanged.Clear();
        tick.Clear();
    }
    Listener& Make(const char* name)
    {
        // The new component is already subscribed on return, as its object is active; the world
        // owns it.
        return *world.CreateGameObject(name)->AddComponent<Listener>();
    }
    World world;
};

TEST_F(SubscriptionsTest, EnabledScopeEndsOnDisableAndComesBackOnceOnEnable)
{
    Listener& a = Make("a");
    valueChanged.Raise(1);
    a.SetEnabled(false);
    valueChanged.Raise(2);
    EXPECT_EQ(a.values, 1);
    EXPECT_EQ(a.enabledCount(), 0);

    a.SetEnabled(true);
    // Turning the object off and on disables and enables the component again, a second chance for
    // a double registration.
    a.gameObject().SetActive(false);
    a.gameObject().SetActive(true);
    valueChanged.Raise(3);
    EXPECT_EQ(a.values, 2); // re-enabled twice, still one registration
    EXPECT_EQ(valueChanged.Count(), 1);
}

TEST_F(SubscriptionsTest, DestroyedScopeOutlivesDisableAndEndsWithTheComponent)
{
    Listener& a = Make("a");
    a.SetEnabled(false);
    tick.Raise();
    EXPECT_EQ(a.ticks, 1);

    world.Destroy(&a.gameObject());
    // The destroyed object's handlers are checked after a step has carried out the destruction.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(tick.Count(), 0);
    EXPECT_EQ(valueChanged.Count(), 0);
}

TEST_F(SubscriptionsTest, DisablingFromInsideTheRaiseSkipsNobodyAndIsNotCalledAgain)
{
    Listener& first = Make("first");
    Listener& second = Make("second");
    first.disableOnValue = true;
    valueChanged.Raise(1);
    // By now first has left during the raise of 1, so it stays at one value, while second, whose
    // turn came after, has heard both.
    valueChanged.Raise(2);
    EXPECT_EQ(first.values, 1);
    EXPECT_EQ(second.values, 2);
}

TEST_F(SubscriptionsTest, OtherSubscribersOfTheSameEventKeepTheirRegistrations)
{
    Listener& a = Make("a");
    Listener& b = Make("b");
    a.SetEnabled(false);
    valueChanged.Raise(1);
    EXPECT_EQ(a.values, 0);
    EXPECT_EQ(b.values, 1);
}

TEST_F(SubscriptionsTest, AnEventOfAnotherObjectIsLeftAloneOnceThatObjectIsGone)
{
    auto* announcer = world.CreateGameObject("announcer")->AddComponent<Announcer>();
    GameObject* followerObject = world.CreateGameObject("follower");
    // Inactive while the component is added, so that OnEnable waits until announcer has been set.
    followerObject->SetActive(false);
    auto* follower = followerObject->AddComponent<Follower>();
    follower->announcer = announcer;
    followerObject->SetActive(true);
    announcer->announced.Raise();
    EXPECT_EQ(follower->heard, 1);

    follower->SetEnabled(false);
    EXPECT_EQ(announcer->announced.Count(), 0); // a live owner's event loses the handler
    // Subscribed again so that a registration exists when the announcer is destroyed.
    follower->SetEnabled(true);

    world.Destroy(&announcer->gameObject());
    world.Step(1.0f / 60.0f);
    follower->SetEnabled(false); // the announcer's event is freed: nothing may touch it (held under ASan)
    EXPECT_EQ(follower->heard, 1);
}

} // namespace

/*
 * Checks whom an event calls and in what order, above all when handlers add or remove
 * subscriptions during a raise. Listeners write their name and the value to a shared log, which
 * the tests compare after each raise. Further tests cover destroyed components, events that
 * outlive a world, events that return an answer, and plain functions or lambdas as handlers.
 */
#include "platform/core/Event.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::World;

namespace {

// Handlers that log their name, and may change the event while it is raised.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    engine::Event<int>* event = nullptr;
    // This and recruit are used by one handler each; a test has to set them before it subscribes
    // that handler and raises.
    Listener* victim = nullptr;
    Listener* recruit = nullptr;

    void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void RemoveVictim(int value)
    {
        OnValue(value);
        // A subscription is found by its object and method together, so this removes the victim's
        // OnValue and leaves its other handlers in place.
        event->Remove(victim, &Listener::OnValue);
    }
    void AddRecruit(int value)
    {
        OnValue(value);
        event->Add(recruit, &Listener::OnValue);
    }
    void RemoveSelf(int value)
    {
        OnValue(value);
        event->Remove(this, &Listener::RemoveSelf);
    }
};

class EventTest : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> log;
    engine::Event<int> event;
    Listener a{&log, "a", &event}, b{&log, "b", &event}, c{&log, "c", &event};
};

TEST_F(EventTest, RaisedInSubscriptionOrderAndTwiceAddedIsCalledTwice)
{
    event.Add(&a, &Listener::OnValue);
    event.Add(&b, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    log.clear();
    // Removes one of the two subscriptions of a, the earlier one: what is left calls b first and
    // then a.
    event.Remove(&a, &Listener::OnValue);
    event.Remove(&c, &Listener::OnValue); // absent: nothing happens
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2"}));
}

TEST_F(EventTest, HandlerRemovedDuringRaiseIsNotCalledAndOneAddedWaitsForNextRaise)
{
    a.victim = &c;
    // b recruits itself, which gives one object two handlers on the same event.
    b.recruit = &b;
    event.Add(&a, &Listener::RemoveVictim);
    event.Add(&b, &Listener::AddRecruit);
    event.Add(&c, &Listener::OnValue);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));

    log.clear();
    // Without this, b would recruit itself again on the second raise. Left are a's RemoveVictim,
    // which now finds no victim to remove, and the OnValue of b added during the first raise.
    event.Remove(&b, &Listener::AddRecruit);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}

TEST_F(EventTest, HandlerRemovingItselfDoesNotSkipTheNext)
{
    // The first raise must still reach b although a drops out of the list while it is being
    // called. The second raise finds b alone.
    event.Add(&a, &Listener::RemoveSelf);
    event.Add(&b, &Listener::OnValue);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

class Subscriber : public engine::Component {
public:
    // Kept in the class, so the count can be read without touching the destroyed component.
    static inline int calls = 0;
    void OnValue(int) { ++calls; }
};

TEST_F(EventTest, DestroyedComponentIsNeverCalledAndWorldResetClearsStaticEvents)
{
    // Lives on after any world, so its subscriptions do not end by its own destruction.
    static engine::Event<int> staticEvent;
    auto* subscriber = world.CreateGameObject("s")->AddComponent<Subscriber>();
    staticEvent.Add(subscriber, &Subscriber::OnValue);
    event.Add(subscriber, &Subscriber::OnValue);
    // No frame is stepped before the raise: the subscription must be dead as soon as the object is
    // marked for destruction.
    world.Destroy(&subscriber->gameObject());
    event.Raise(1);
    EXPECT_EQ(Subscriber::calls, 0);
    EXPECT_EQ(event.Count(), 0);

    // This listener is no component, so no object's end removes it. The short-lived world on the
    // next line has to clear it before the raise.
    staticEvent.Add(&a, &Listener::OnValue);
    { World next; }
    staticEvent.Raise(3);
    EXPECT_TRUE(log.empty()) << "a destroyed world takes its subscriptions with it";
}

TEST_F(EventTest, EventWithResultAnswersLastHandlerOrTheDefault)
{
    engine::EventWithResult<bool, int> canFire{true};
    // With no handler, the answer is the default given to the constructor.
    EXPECT_TRUE(canFire.Raise(0));
    struct Answer {
        bool value;
        bool Ask(int) { return value; }
    } no{false}, yes{true};
    canFire.Add(&no, &Answer::Ask);
    EXPECT_FALSE(canFire.Raise(0));
    // The handlers now answer false and then true. The result is the last answer, not both
    // combined, which would be false.
    canFire.Add(&yes, &Answer::Ask);
    EXPECT_TRUE(canFire.Raise(0));
}

TEST_F(EventTest, FreeFunctionsAndSmallCallablesSubscribeAndUnsubscribe)
{
    static int freeCalls = 0;
    // The plus sign turns the lambda into a plain function pointer, which can be named again for
    // the removal.
    auto handler = +[](int) { ++freeCalls; };
    event.Add(handler);
    int captured = 0;
    auto lambda = [&captured](int v) { captured += v; };
    // The address of the captured variable serves as the owner; the removal below passes the same
    // owner and lambda.
    event.Add(&captured, lambda);
    event.Raise(5);
    event.Remove(handler);
    event.Remove(&captured, lambda);
    event.Raise(5);
    EXPECT_EQ(freeCalls, 1);
    EXPECT_EQ(captured, 5);
}

} // namespace

/*
 * Builds events, variables, singletons and pools directly in code and checks the rules their users
 * depend on. The event tests write the names of answering objects into one shared log, so a single
 * comparison shows who answered, how often and in what order. The pool tests take objects and
 * switch them on or off, since the active flag is what marks a slot as used or free. Components
 * get their fields between BeginBuild and EndBuild, because they act on them when the build ends.
 */
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/IntVariable.h"
#include "core/MonoSingleton.h"
#include "core/ObjectPooler.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::GameObject;
using engine::World;
using namespace slowfire;

namespace {

// Stands in for a real response: it appends its object's name to the log it was given.
class Answer : public engine::Component {
public:
    std::vector<std::string>* log = nullptr;
    // Needed only by SayAndRemoveOther, and set by the test once the listener to remove exists.
    GameEventListener* toRemove = nullptr;
    GameEvent* event = nullptr;
    void Say() { log->push_back(gameObject().name()); }
    // Changes the event's listener list while that event is still going through it.
    void SayAndRemoveOther()
    {
        Say();
        event->UnregisterListener(toRemove);
    }
};

class GameEventTest : public ::testing::Test {
protected:
    // Event has to be set before EndBuild, where the listener registers itself. Call order is
    // therefore registration order.
    GameEventListener* AddListener(const std::string& name, bool oneTime = false, bool removesOther = false)
    {
        GameObject* object = world.CreateGameObject(name);
        world.BeginBuild();
        auto* answer = object->AddComponent<Answer>();
        answer->log = &log;
        answer->event = &event;
        auto* listener = object->AddComponent<GameEventListener>();
        listener->Event = &event;
        listener->OneTime = oneTime;
        listener->Response.AddListener(answer, removesOther ? &Answer::SayAndRemoveOther : &Answer::Say);
        world.EndBuild();
        return listener;
    }

    GameEvent event;
    std::vector<std::string> log;
    World world; // destroyed first: its listeners unregister from the event
};

// The first raise logs c, b, a; b then drops out, so the second logs only c, a.
TEST_F(GameEventTest, NewestFirstAndOneTimeListenerAnswersOnce)
{
    AddListener("a");
    AddListener("b", true);
    AddListener("c");
    event.Raise();
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a", "c", "a"}));
}

// c answers first and removes a, which was still waiting for its turn. b, between them, must be
// called exactly once although the list shrank.
TEST_F(GameEventTest, ListenerRemovedDuringRaiseIsNotCalledAndNobodyIsSkippedOrRepeated)
{
    GameEventListener* a = AddListener("a");
    AddListener("b");
    GameEventListener* c = AddListener("c", false, true);
    c->GetComponent<Answer>()->toRemove = a;
    event.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(event.listenerCount(), 2);
}

TEST_F(GameEventTest, RegisteredTwiceAnswersTwiceAndDisablingUnregisters)
{
    GameEventListener* a = AddListener("a");
    // The listener registered itself when it was built, so this adds a second entry; duplicates
    // are kept.
    event.RegisterListener(a);
    event.Raise();
    EXPECT_EQ(log.size(), 2u);
    // The explicit call and the disabling together must leave no entry behind.
    event.UnregisterListener(a);
    a->SetEnabled(false);
    log.clear();
    event.Raise();
    EXPECT_TRUE(log.empty());
}

TEST_F(GameEventTest, OneTimeListenerWithoutResponseStillUnregisters)
{
    // Built by hand, since AddListener would wire a response.
    GameObject* object = world.CreateGameObject("silent");
    world.BeginBuild();
    auto* listener = object->AddComponent<GameEventListener>();
    listener->Event = &event;
    listener->OneTime = true;
    world.EndBuild();
    EXPECT_EQ(event.listenerCount(), 1);
    event.Raise();
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST(VariableTest, RuntimeValueRestartsAtInitialValueOnLoad)
{
    IntVariable variable;
    variable.InitialValue = 3;
    variable.RuntimeValue = 99;
    // Called directly in place of a load: the 99 left from an earlier run gives way to 3.
    variable.OnAfterDeserialize();
    EXPECT_EQ(variable.RuntimeValue, 3);
}

class Service : public MonoSingleton<Service> {};

TEST(MonoSingletonTest, CreatesOneObjectNamedAfterTheTypeAndNeverReturnsADestroyedOne)
{
    World world;
    Service* first = Service::Instance();
    EXPECT_EQ(first->gameObject().name(), "Service");
    // A second call returns the same object and must not create another, which the count of one
    // confirms.
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(world.FindObjectsOfType<Service>().size(), 1u);

    world.Destroy(&first->gameObject());
    world.Step(0.1f);
    // The first service is gone after the step, so this call has to build a new one rather than
    // return the stale pointer.
    Service* second = Service::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isActiveAndEnabled());
}

// A service already in the world must be adopted; creating one beside it would leave two.
TEST(MonoSingletonTest, FindsAnExistingInstanceFirst)
{
    World world;
    auto* placed = world.CreateGameObject("placed")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), placed);
}

class PoolTest : public ::testing::Test {
protected:
    // The entry is added before EndBuild because the pool fills itself from itemsToPool. There is
    // one entry, so the tests use index 0.
    ObjectPooler* MakePool(int amount, bool expand)
    {
        GameObject* object = world.CreateGameObject("pool");
        world.BeginBuild();
        auto* pool = object->AddComponent<ObjectPooler>();
        pool->itemsToPool.push_back({&bullet, amount, expand});
        world.EndBuild();
        return pool;
    }
    // Handing out does not activate the object. Without SetActive the slot would still count as
    // free and could be handed out again.
    GameObject* Take(ObjectPooler* pool)
    {
        GameObject* object = pool->GetPooledObject(0);
        if (object)
            object->SetActive(true);
        return object;
    }
    // Pooled objects are children of the pool, so the sibling index serves as the slot number;
    // null gives -1.
    int SlotOf(ObjectPooler* pool, GameObject* object)
    {
        return object ? object->transform().GetSiblingIndex() + 0 * pool->PoolSize(0) : -1;
    }

    World world;
    // Each call of the function builds another object, as the pool needs one per slot.
    engine::Template bullet{"bullet", [](World& w) { return w.CreateGameObject("bullet"); }};
};

TEST_F(PoolTest, FreshPoolOfThreeHandsOutSlotsOneTwoZeroThenReusesAFreedSlot)
{
    ObjectPooler* pool = MakePool(3, false);
    EXPECT_EQ(pool->PoolSize(0), 3);
    for (auto& child : pool->transform().children())
        EXPECT_FALSE(child->gameObject().activeSelf()) << "pooled objects start inactive";
    // The search starts one slot after the last one handed out, counted from 0 in a fresh pool,
    // hence 1, 2, then around to 0.
    GameObject* s1 = Take(pool);
    GameObject* s2 = Take(pool);
    GameObject* s0 = Take(pool);
    EXPECT_EQ(SlotOf(pool, s1), 1);
    EXPECT_EQ(SlotOf(pool, s2), 2);
    EXPECT_EQ(SlotOf(pool, s0), 0);
    EXPECT_EQ(Take(pool), nullptr) << "exhausted and may not expand";
    s1->SetActive(false);
    EXPECT_EQ(Take(pool), s1);
}

// With one slot, the next slot is also the last one handed out, so the search must come full
// circle and include it.
TEST_F(PoolTest, OneObjectPoolReusesItsObject)
{
    ObjectPooler* pool = MakePool(1, false);
    GameObject* first = Take(pool);
    ASSERT_NE(first, nullptr);
    first->SetActive(false);
    EXPECT_EQ(Take(pool), first);
}

TEST_F(PoolTest, LastHandedOutSlotIsExaminedLastAndExpansionAddsObjects)
{
    ObjectPooler* pool = MakePool(2, true);
    GameObject* s1 = Take(pool);
    GameObject* s0 = Take(pool);
    // Slot 0 went out last, so the search looks at slot 1 first, finds it active and only then
    // reaches 0.
    s0->SetActive(false);            // the slot handed out last is the only free one
    EXPECT_EQ(Take(pool), s0);       // found, examined at the end of the ring
    GameObject* extra = Take(pool);  // none free: expand
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool->PoolSize(0), 3);
    EXPECT_EQ(extra->transform().parent(), &pool->transform());
    EXPECT_NE(extra, s1);
}

TEST_F(PoolTest, BadIndexAndObjectsDestroyedElsewhereAreLoggedNotFatal)
{
    ObjectPooler* pool = MakePool(2, false);
    engine::LogCapture log;
    EXPECT_EQ(pool->GetPooledObject(5), nullptr);
    EXPECT_TRUE(log.Contains("no pool with index 5"));
    world.Destroy(pool->transform().GetChild(1)->gameObject().IsDestroyed() ? nullptr
                                                                             : &pool->transform().GetChild(1)->gameObject());
    // The search starts at slot 1, whose object was just destroyed. The pool drops that entry,
    // logs it and goes on to slot 0, leaving a size of 1.
    GameObject* survivor = Take(pool);
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(pool->PoolSize(0), 1);
    EXPECT_TRUE(log.Contains("destroyed elsewhere"));
}

} // namespace

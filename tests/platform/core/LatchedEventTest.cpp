/*
 * Checks an event that remembers its last raise, so that a listener who subscribes later is told
 * at once. Listeners subscribe when they are enabled and note what they hear; a new world starts
 * without the old news.
 */
#include "platform/core/Component.h"
#include "platform/core/LatchedEvent.h"
#include "platform/core/Subscriptions.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by both tests, which rely on a new world to forget what was raised before.
engine::LatchedEvent<bool> news;

// Subscribes when enabled and notes what it hears.
class Listener : public engine::Component {
public:
    std::vector<std::string> heard;
    // Adding the component to an active object enables it at once, so a late listener hears the
    // news while AddComponent is still running.
    void OnEnable() override { subs_.Add(news, this, &Listener::Hear); }
    void Hear(bool value) { heard.push_back(value ? "yes" : "no"); }

private:
    engine::Subscriptions subs_{*this};
};

TEST(LatchedEventTest, AListenerThatComesAfterTheNewsHearsItAtOnceAndThenEveryRaise)
{
    engine::World world;
    auto* early = world.CreateGameObject("early")->AddComponent<Listener>();
    news.Raise(true);
    auto* late = world.CreateGameObject("late")->AddComponent<Listener>();
    EXPECT_EQ(late->heard, std::vector<std::string>{"yes"}) << "the news it missed";
    news.Raise(false);
    EXPECT_EQ(early->heard, (std::vector<std::string>{"yes", "no"}));
    EXPECT_EQ(late->heard, (std::vector<std::string>{"yes", "no"}));
    EXPECT_TRUE(news.raised());
}

TEST(LatchedEventTest, ANewWorldForgetsTheNewsAndAListenerBeforeAnyRaiseHearsNothing)
{
    {
        engine::World first;
        // Leaves news behind when this world ends; the world made next must not see it.
        news.Raise(true);
    }
    engine::World world;
    EXPECT_FALSE(news.raised());
    auto* listener = world.CreateGameObject("listener")->AddComponent<Listener>();
    EXPECT_TRUE(listener->heard.empty());
    // Deactivation must end the subscription, so the raise that follows goes unheard.
    listener->gameObject().SetActive(false);
    news.Raise(true);
    EXPECT_TRUE(listener->heard.empty()) << "its subscription went with it";
}

} // namespace

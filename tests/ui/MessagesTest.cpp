/*
 * Exercises the on-screen messages: the banner, a delayed objective, the rotating tips and a
 * closable pop-up. Time moves only through Seconds, which turns a duration into whole frames, so
 * the checks are placed a little before or after the moment a change is due. The banner hides
 * itself through an animation event that calls it by name, so its tests depend on the clip and the
 * message sharing one object. The tips are started and stopped by the level unload and load
 * signals.
 */
#include "platform/animation/ClipPlayer.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "signals/GameManagerSignals.h"
#include "ui/Message.h"
#include "ui/ObjectiveMessage.h"
#include "ui/PopUp.h"
#include "ui/RandomTip.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using slowfire::GameManagerSignals;

constexpr float kFrame = 1.0f / 60.0f;

class MessagesTest : public testing::Test {
protected:
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 2.2 seconds gives 132 frames
    // even if the division lands just under 132.
    void Seconds(float seconds) { world.StepFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    // The banner: a container with its text, and a 2-second clip whose end hides it.
    slowfire::Message* AddBanner()
    {
        // Fields are filled in between BeginBuild and EndBuild, so the components have their clip,
        // container and text before they wake.
        world.BeginBuild();
        engine::GameObject* object = world.CreateGameObject("Banner");
        auto* clip = object->AddComponent<engine::ClipPlayer>();
        clip->playAutomatically = false;
        engine::AnimationClip banner;
        banner.name = "banner";
        banner.length = 2.0f;
        engine::AnimationEvent end;
        end.time = 2.0f;
        // Must match the method's registered name; it is the only link between the end of the clip
        // and the hiding of the banner.
        end.functionName = "DeactivateMessage";
        banner.events.push_back(end);
        clip->clips.push_back(banner);
        container = world.CreateGameObject("Box");
        text = container->AddComponent<engine::Text>();
        auto* message = object->AddComponent<slowfire::Message>();
        message->messageContainer = container;
        message->textUI = text;
        world.EndBuild();
        return message;
    }

    engine::World world;
    engine::GameObject* container = nullptr;
    engine::Text* text = nullptr;
};

TEST_F(MessagesTest, TheBannerShowsItsTextUntilItsAnimationEnds)
{
    slowfire::Message* banner = AddBanner();
    EXPECT_FALSE(container->activeSelf());
    banner->ActivateMessage("Waves cleared !");
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(text->text, "Waves cleared !");
    // Slightly more than the clip's 2 seconds, so the event at its very end has fired.
    Seconds(2.2f);
    EXPECT_FALSE(container->activeSelf());
}

TEST_F(MessagesTest, ASecondTextReplacesTheFirstAndRestartsTheBanner)
{
    slowfire::Message* banner = AddBanner();
    banner->ActivateMessage("first");
    // The first clip would end at 2.0 s. The check at 1.5 + 1.0 = 2.5 s finds the banner still up,
    // which is possible only if the second text restarted the clip. Another 1.2 s puts the second
    // run at 2.2 s, past its end.
    Seconds(1.5f);
    banner->ActivateMessage("second");
    Seconds(1.0f);
    EXPECT_TRUE(container->activeSelf()) << "2.5 s after the first, 1 s after the second";
    EXPECT_EQ(text->text, "second");
    Seconds(1.2f);
    EXPECT_FALSE(container->activeSelf());
}

TEST_F(MessagesTest, AnObjectiveShowsOnceAfterItsDelay)
{
    // The banner's pointer is not handed to the objective, which has to find the message in the
    // world by itself.
    AddBanner();
    auto* objective = world.CreateGameObject("Objective")->AddComponent<slowfire::ObjectiveMessage>();
    objective->text = "Reach the lift";
    objective->messageTimer = 1.0f;
    // Half a second is short of the 1 second delay; with the next 0.6 the total is 1.1 s, just
    // past it.
    Seconds(0.5f);
    EXPECT_FALSE(container->activeSelf());
    Seconds(0.6f);
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(text->text, "Reach the lift");
}

class RandomTipTest : public MessagesTest {
protected:
    // Builds the tip component with its list and text already set when it wakes. The text object
    // is made before the build begins, so it exists when the field is assigned.
    slowfire::RandomTip* AddTips(std::vector<std::string> tips)
    {
        tipText = world.CreateGameObject("TipText")->AddComponent<engine::Text>();
        world.BeginBuild();
        auto* tip = world.CreateGameObject("Tips")->AddComponent<slowfire::RandomTip>();
        tip->tips = std::move(tips);
        tip->textContainer = tipText;
        world.EndBuild();
        return tip;
    }

    engine::Text* tipText = nullptr;
};

TEST_F(RandomTipTest, TipsChangeEveryTwoRealSecondsWhilePausedAndNoneRepeatsBeforeAllWereShown)
{
    AddTips({"a", "b", "c"});
    // With the time scale at 0, scaled time stands still, so tips that still change must be timed
    // in real seconds.
    world.time.timeScale = 0.0f;
    GameManagerSignals::onLevelUnLoaded.Raise();
    Seconds(1.9f);
    EXPECT_EQ(tipText->text, "");
    std::set<std::string> seen;
    for (int tip = 0; tip < 3; ++tip) {
        // Samples are taken at 2.1, 4.1 and 6.1 s, a tenth of a second after each change is due at
        // 2, 4 and 6 s.
        Seconds(tip == 0 ? 0.2f : 2.0f);
        seen.insert(tipText->text);
    }
    // Three samples filling a set of three means that none was repeated.
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
    GameManagerSignals::onLevelLoaded.Raise();
    const std::string shown = tipText->text;
    Seconds(5.0f);
    EXPECT_EQ(tipText->text, shown) << "stopped when the next level loaded";
}

TEST_F(RandomTipTest, NoTipsIsLoggedAndShowsNothing)
{
    // Starts before the component is built, so the single expected line covers both its creation
    // and the explicit start.
    engine::LogCapture capture;
    slowfire::RandomTip* tip = AddTips({});
    tip->StartDisplay();
    Seconds(3.0f);
    EXPECT_EQ(tipText->text, "");
    EXPECT_EQ(capture.Count("no tips to show"), 1);
}

TEST_F(MessagesTest, APopUpClosesItsPanelOrGoesItself)
{
    engine::GameObject* panel = world.CreateGameObject("Panel");
    auto* popUp = world.CreateGameObject("PopUp")->AddComponent<slowfire::PopUp>();
    popUp->objectToDeactivate = panel;
    // A handle turns false once its object is freed, so it can be tested after the step, when the
    // raw popUp pointer must no longer be used.
    engine::Handle<engine::GameObject> self{&popUp->gameObject()};
    popUp->deactivatePopUp();
    EXPECT_FALSE(panel->activeSelf());
    popUp->DestroyMessage();
    // The object goes during the step, so the handle is checked only after it.
    world.Step(kFrame);
    EXPECT_FALSE(self);
}

} // namespace

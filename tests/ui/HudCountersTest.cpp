/*
 * Drives the ammunition counters and the second-gun icon by raising the static gun and time events
 * directly, with no guns or time manager in the world. The fixture builds one counter per gun plus
 * an icon watcher and steps one frame; the tests then raise events and read visibility at once,
 * without stepping again. What the second counter does depends on whether OnAkimbo or
 * OnAkimboDisable was raised last, so the order of raises matters.
 */
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "signals/TimeManagerSignals.h"
#include "signals/WeaponManagerSignals.h"
#include "signals/WeaponSignals.h"
#include "ui/UpdateAmmoCounterDisplay.h"
#include "ui/UpdateSecondWeaponIcon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using slowfire::TimeManagerSignals;
using slowfire::WeaponManagerSignals;
using slowfire::WeaponSignals;

constexpr float kFrame = 1.0f / 60.0f;

// The special-magazine counters of both guns and the second-gun icon, hearing the real events.
class HudCountersTest : public testing::Test {
protected:
    HudCountersTest()
    {
        main = AddCounter("Main", false);
        second = AddCounter("Second", true);
        icon = world.CreateGameObject("SecondGunIcon");
        // The watcher sits on an object of its own, so switching the icon off does not switch off
        // the component that has to bring it back.
        world.CreateGameObject("IconWatch")->AddComponent<slowfire::UpdateSecondWeaponIcon>()->secondDisplay = icon;
        icon->SetActive(false);
        world.Step(kFrame);
    }

    // Puts the text and the component that controls it on separate objects and returns the text,
    // whose enabled flag is what the tests read. With secondGun set, the display answers only
    // while two guns are held.
    engine::Text* AddCounter(const char* name, bool secondGun)
    {
        auto* text = world.CreateGameObject(name)->AddComponent<engine::Text>();
        auto* display = world.CreateGameObject(std::string(name) + "Display")->AddComponent<slowfire::UpdateAmmoCounterDisplay>();
        display->text = text;
        display->secondAmmoCounter = secondGun;
        return text;
    }

    engine::World world;
    engine::Text* main = nullptr;
    engine::Text* second = nullptr;
    engine::GameObject* icon = nullptr;
};

TEST_F(HudCountersTest, CountersStartHiddenAndShowForAManualReload)
{
    EXPECT_FALSE(main->enabled());
    WeaponSignals::OnManualReload.Raise();
    EXPECT_TRUE(main->enabled());
    EXPECT_FALSE(second->enabled()) << "one gun held";
}

// The parameter is a pointer to a static event, so one test body can raise whichever event the
// case names.
class CounterHideTest : public HudCountersTest, public testing::WithParamInterface<engine::Event<>*> {};

TEST_P(CounterHideTest, EachEndOfTheSpecialMagazineHidesBothCounters)
{
    WeaponManagerSignals::OnAkimbo.Raise();
    WeaponSignals::OnManualReload.Raise();
    // Both counters must be showing first, or the checks after the raise would pass without
    // anything having been hidden.
    ASSERT_TRUE(main->enabled());
    ASSERT_TRUE(second->enabled());
    GetParam()->Raise();
    EXPECT_FALSE(main->enabled());
    EXPECT_FALSE(second->enabled());
}

// Three separate ways for the special magazine to end: it is used up, slow motion ends, or the
// game resumes.
INSTANTIATE_TEST_SUITE_P(HudCounters, CounterHideTest,
                         testing::Values(&WeaponSignals::OnFinishSpecialMag, &TimeManagerSignals::OnEndSlowMo,
                                         &TimeManagerSignals::OnResumeGame));

TEST_F(HudCountersTest, TheSecondCounterIgnoresEverythingOnceTheSecondGunIsPutAway)
{
    WeaponManagerSignals::OnAkimbo.Raise();
    WeaponSignals::OnManualReload.Raise();
    // From here the second counter no longer listens, so the hide event that follows reaches only
    // the main one and the second keeps its last state, shown.
    WeaponManagerSignals::OnAkimboDisable.Raise();
    TimeManagerSignals::OnEndSlowMo.Raise();
    EXPECT_TRUE(second->enabled()) << "stuck as it was";
    EXPECT_FALSE(main->enabled());
}

TEST_F(HudCountersTest, TheSecondGunIconShowsWhileTwoGunsAreHeld)
{
    WeaponManagerSignals::OnAkimbo.Raise();
    EXPECT_TRUE(icon->activeSelf());
    WeaponManagerSignals::OnAkimboDisable.Raise();
    EXPECT_FALSE(icon->activeSelf());
}

} // namespace

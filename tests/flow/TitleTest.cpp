/*
 * Checks the small components of the title flow, each test in a world of its own stepped by hand
 * at 60 frames a second. The scene test registers two builders in the build table and lets the
 * first scene replace itself. The animation tests give an object two named clips, then set a flag
 * or raise a signal and read back which clip is current. Their components are wired between
 * BeginBuild and EndBuild, so the references are set before the first step.
 */
#include "flow/LoadMainMenu.h"
#include "flow/QuitButton.h"
#include "flow/SceneLoadedAnimation.h"
#include "flow/TitleManager.h"
#include "levels/LevelLoader.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "signals/GameManagerSignals.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::ClipPlayer* Clips(engine::GameObject& object, bool playAutomatically)
{
    auto* clips = object.AddComponent<engine::ClipPlayer>();
    clips->clips = {{"Intro", 0.5f, false, {}}, {"MainScreenGlitch", 1.0f, true, {}}};
    clips->playAutomatically = playAutomatically;
    return clips;
}

TEST(TitleTest, TheFirstSceneLoadsTheStartScreenInPlaceOfItself)
{
    engine::World world;
    world.scenes().AddToBuildTable("Boot", [&world](engine::Scene&) {
        engine::GameObject* boot = world.CreateGameObject("Boot");
        auto* loader = boot->AddComponent<slowfire::LevelLoader>();
        boot->AddComponent<slowfire::LoadMainMenu>()->leveLoader = loader;
        return true;
    });
    world.scenes().AddToBuildTable("StartScreen", [&world](engine::Scene&) {
        world.CreateGameObject("Title");
        return true;
    });
    world.scenes().LoadScene(0);
    world.StepFrames(4, kFrame);
    // A count of one shows that the start screen took the boot scene's place; a scene added beside
    // it would make two.
    ASSERT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_EQ(world.scenes().GetSceneAt(0)->name(), "StartScreen");
}

TEST(TitleTest, TheTitleAnimationComesAfterTheRunningOneAndItsSoundPlaysOnce)
{
    engine::World world;
    engine::AudioSystem::Ensure(world);
    world.BeginBuild();
    engine::GameObject* title = world.CreateGameObject("Title");
    engine::ClipPlayer* clips = Clips(*title, true);
    auto* source = title->AddComponent<engine::AudioSource>();
    auto* manager = title->AddComponent<slowfire::TitleManager>();
    manager->animationClip = clips;
    world.EndBuild();
    world.Step(kFrame);
    EXPECT_EQ(clips->currentClipName(), "Intro");
    EXPECT_FALSE(source->isPlaying());
    manager->playSound = true;
    world.Step(kFrame);
    EXPECT_TRUE(manager->isPlayed);
    // Stopped by hand so that the later check means something: the source can be playing again
    // only if it was started a second time while playSound stayed true.
    source->Stop();
    // Forty frames are about 0.67 seconds, which outlasts the 0.5 given to Intro.
    world.StepFrames(40, kFrame);
    EXPECT_FALSE(source->isPlaying()) << "once, however long playSound stays on";
    EXPECT_EQ(clips->currentClipName(), "MainScreenGlitch");
}

TEST(TitleTest, TheQuitButtonAsksTheApplicationToEnd)
{
    engine::World world;
    world.CreateGameObject("Quit")->AddComponent<slowfire::QuitButton>()->QuitGame();
    EXPECT_TRUE(world.quitRequested());
}

TEST(TitleTest, TheButtonsAnimationPlaysWhenTheLevelCompletedScreenOpens)
{
    engine::World world;
    world.BeginBuild();
    engine::GameObject* button = world.CreateGameObject("NextButton");
    // Automatic play is off, so the check before the signal can show that nothing else starts the
    // clip.
    engine::ClipPlayer* clips = Clips(*button, false);
    button->AddComponent<slowfire::SceneLoadedAnimation>()->buttonAnimation = clips;
    world.EndBuild();
    world.Step(kFrame);
    EXPECT_FALSE(clips->isPlaying());
    slowfire::GameManagerSignals::onLevelUnLoaded.Raise();
    EXPECT_EQ(clips->currentClipName(), "Intro");
}

} // namespace

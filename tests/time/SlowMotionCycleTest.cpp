#include "support/rig/GunRig.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/ui/Text.h"
#include "time/HoldOverdrive.h"
#include "time/TimeManager.h"
#include "time/UpdateSlowMoCD.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

using slowfire::TimeManager;
using slowfire::Weapon;
using testing_support::GunAssets;
using testing_support::GunRig;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game scene's time side as it plays: the two looks, the game's mixer with a normal and a
// slow-motion snapshot, the HUD word; built before the time manager, which takes them at creation.
struct SlowMotionScene {
    explicit SlowMotionScene(engine::World& world)
    {
        engine::AudioMixer& mixer = engine::AudioSystem::Ensure(world).mixer();
        mixer.snapshots = {{"Normal", {}}, {"SlowMo", {{"sfxPitch", 0.5f}, {"musicVolume", -20.0f}}}};
        mixer.OnAfterDeserialize();
        world.BeginBuild();
        normalLook = world.CreateGameObject("NormalPP")->AddComponent<engine::PostProcessVolume>();
        slowLook = world.CreateGameObject("SlowMoPP")->AddComponent<engine::PostProcessVolume>();
        slowLook->weight = 0.0f;
        engine::GameObject* hud = world.CreateGameObject("SlowMoText");
        word = hud->AddComponent<engine::Text>();
        hud->AddComponent<slowfire::UpdateSlowMoCD>()->textGUI = word;
        world.EndBuild();
    }

    engine::PostProcessVolume* normalLook = nullptr;
    engine::PostProcessVolume* slowLook = nullptr;
    engine::Text* word = nullptr;
};

// ... and a held gun whose reload clip ends in a Reload event.
class SlowMotionCycleTest : public testing::Test {
protected:
    void Configure(TimeManager& manager)
    {
        manager.normalPP = normalLook;
        manager.slowMoPP = slowLook;
        manager.audioMixer = &engine::AudioSystem::Ensure(world).mixer();
        manager.snapshots = {"Normal", "SlowMo"};
        manager.normalToSlow = {0.0f, 1.0f};
        manager.slowToNormal = {1.0f, 0.0f};
    }
    float MixerValue(const char* parameter) const
    {
        float value = 0.0f;
        engine::AudioSystem::Ensure(const_cast<engine::World&>(world)).mixer().GetFloat(parameter, value);
        return value;
    }
    void ExpectLooks(float normal, const char* when)
    {
        EXPECT_FLOAT_EQ(normalLook->weight, normal) << when;
        EXPECT_FLOAT_EQ(slowLook->weight, 1.0f - normal) << when;
    }
    // Scaled seconds that 'realSeconds' of frames move the game clock by.
    double ScaledSecondsOver(float realSeconds)
    {
        const double before = world.time.time;
        rig.StepSeconds(realSeconds);
        return world.time.time - before;
    }

    GunRig::Scene TimeScene()
    {
        GunRig::Scene timeScene = GunRig::TimeScene();
        timeScene.configureTimeManager = [this](TimeManager& manager) { Configure(manager); };
        return timeScene;
    }

    GunAssets assets;
    engine::World world;
    SlowMotionScene scene{world};
    engine::PostProcessVolume* normalLook = scene.normalLook;
    engine::PostProcessVolume* slowLook = scene.slowLook;
    engine::Text* word = scene.word;
    GunRig rig{world, assets, TimeScene()};
    Weapon* gun = rig.AddReadyGun(slowfire::WeaponType::AR, [](Weapon& w) {
        w.magSize = 2;
        w.defaultAmmoCost = 1.0f;
    });
};

TEST_F(SlowMotionCycleTest, SlowMotionWeighsTheLooksByTheTimeScale)
{
    slowfire::HoldOverdrive::OnHold.Raise();
    ExpectLooks(0.05f, "in slow motion");
}

TEST_F(SlowMotionCycleTest, AHoldRunsTheWholeCycleOnEveryClock)
{
    ASSERT_FLOAT_EQ(MixerValue("sfxPitch"), 1.0f);

    // The hold: the reload clip plays at speed 8 on the slowed game clock.
    slowfire::HoldOverdrive::OnHold.Raise();
    EXPECT_TRUE(gun->animator->IsInState("Reload Out Of Ammo"));
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.05f);
    EXPECT_EQ(word->text, "OVERDRIVE..");
    EXPECT_NEAR(ScaledSecondsOver(0.5f), 0.025, 1e-4);
    EXPECT_NEAR(MixerValue("sfxPitch"), 0.75f, 0.02f); // half of the one-real-second blend
    EXPECT_TRUE(gun->Magazine().IsReloading());

    // The clip's Reload event fills the magazine: 0.4 clip seconds at 8 x 0.05 is a real second.
    rig.StepSeconds(0.55f);
    EXPECT_FALSE(gun->Magazine().IsReloading());
    EXPECT_EQ(gun->Magazine().BulletInMag(), 2);
    EXPECT_FLOAT_EQ(MixerValue("sfxPitch"), 0.5f);
    EXPECT_FLOAT_EQ(MixerValue("musicVolume"), -20.0f);

    // The first shot freezes the game clock for half a real second.
    rig.FireShots(1);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.0f);
    ExpectLooks(0.0f, "during the freeze");
    EXPECT_EQ(ScaledSecondsOver(0.45f), 0.0);
    rig.StepSeconds(0.05f + kFrame);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.05f);
    ExpectLooks(0.05f, "after the freeze");

    // The gun's fire period is scaled: 0.1 s of game time is two real seconds now.
    EXPECT_EQ(rig.shotsFired, 1);
    rig.FireShots(1);
    EXPECT_EQ(rig.shotsFired, 2);

    // The last bullet: normal time at once, the mixer back over a real second, the cooldown.
    EXPECT_FALSE(TimeManager::inSlowMo);
    EXPECT_FLOAT_EQ(rig.TimeScale(), 1.0f);
    ExpectLooks(1.0f, "back to normal");
    EXPECT_EQ(word->text, "_");
    EXPECT_NEAR(ScaledSecondsOver(1.0f), 1.0, 1e-4);
    EXPECT_FLOAT_EQ(MixerValue("sfxPitch"), 1.0f);

    slowfire::HoldOverdrive::OnHold.Raise();
    EXPECT_FALSE(gun->Magazine().IsReloading());
    rig.StepSeconds(18.9f);
    EXPECT_EQ(word->text, "_");
    rig.StepSeconds(0.2f);
    EXPECT_EQ(word->text, "READY");
    slowfire::HoldOverdrive::OnHold.Raise();
    EXPECT_TRUE(gun->Magazine().IsReloading());
    EXPECT_FLOAT_EQ(rig.TimeScale(), 0.05f);
}

TEST_F(SlowMotionCycleTest, APauseKeepsTheLooksAndTheResumeRestoresNormalTime)
{
    slowfire::HoldOverdrive::OnHold.Raise();
    rig.timeManager->PauseGame(0.0f);
    ExpectLooks(0.05f, "paused in slow motion");
    EXPECT_EQ(ScaledSecondsOver(1.0f), 0.0);

    rig.timeManager->ResumeGame();
    ExpectLooks(1.0f, "resumed");
    rig.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(MixerValue("sfxPitch"), 1.0f);
}

TEST(SlowMotionSoundTest, AMixerWithoutTheNamedSnapshotIsReportedAtCreation)
{
    engine::World world;
    engine::LogCapture log;
    world.BeginBuild();
    auto* manager = world.CreateGameObject("TimeManager")->AddComponent<TimeManager>();
    manager->audioMixer = &engine::AudioSystem::Ensure(world).mixer();
    manager->snapshots = {"Missing"};
    manager->normalToSlow = {1.0f};
    world.EndBuild();

    manager->DoSlowMotion();

    EXPECT_EQ(log.Count("TimeManager: the mixer has no snapshot 'Missing'"), 1);
    EXPECT_FLOAT_EQ(world.time.timeScale, 0.05f);
}

} // namespace

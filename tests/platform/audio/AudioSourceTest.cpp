/*
 * Drives sources, their clips and the output device through whole frames and checks what is heard.
 * Tests start a source, step the world by sixtieths of a second and read isPlaying, the playback
 * time and the output peak, which describes the last frame mixed. Frame counts are picked to land
 * just before or just after an expected moment. The later tests build their own world, to watch
 * names being resolved at waking or to put a chosen device under the audio system.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A source with the half-second clip, not yet playing. The clips have different constant levels,
// 0.8 and 0.25, so a peak tells which of them sounds and at what gain.
class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() : audio(AudioSystem::Ensure(world))
    {
        speaker = world.CreateGameObject("Speaker");
        source = speaker->AddComponent<AudioSource>();
        source->clip = &shot;
    }

    World world;
    AudioSystem& audio;
    AudioClip shot{"shot", 1, 48000, std::vector<float>(24000, 0.8f)}; // half a second
    // 4800 samples at 48000 Hz last 0.1 s.
    AudioClip click{"click", 1, 48000, std::vector<float>(4800, 0.25f)};
    GameObject* speaker = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInRealTimeWhateverTheTimeScale)
{
    // With game time stopped, progress can only come from real time.
    world.time.timeScale = 0.0f;
    source->Play();
    world.StepFrames(27, kFrame); // 0.45 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45f, 1e-3f);
    EXPECT_NEAR(audio.outputPeak(), 0.8f, 1e-5f);
    // 31 frames are 0.517 s. The clip ends with frame 30, so the last frame mixed holds nothing
    // but silence.
    world.StepFrames(4, kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(audio.outputPeak(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingClipKeepsPlayingAndAStopEndsIt)
{
    source->loop = true;
    source->Play();
    world.StepFrames(120, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.0f, 1e-3f); // four whole loops
    source->Stop();
    // Stopping takes effect at once, but the peak is only measured again when the next frame is
    // mixed.
    world.Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(audio.outputPeak(), 0.0f);
}

TEST_F(AudioSourceTest, PitchChangesThePlaybackRate)
{
    source->pitch = 2.0f;
    source->Play();
    // At double rate the half second lasts 0.25 s, and 16 frames are 0.267 s; at normal pitch the
    // clip would still be playing.
    world.StepFrames(16, kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ADelayedPlayIsPlayingButSilentUntilItsDelayHasPassed)
{
    source->PlayDelayed(0.5f);
    // 29 frames are 0.483 s, just short of the delay; two more bring it to 0.517 s.
    world.StepFrames(29, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(audio.outputPeak(), 0.0f);
    world.StepFrames(2, kFrame);
    EXPECT_NEAR(audio.outputPeak(), 0.8f, 1e-5f);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndStopWithTheSource)
{
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(&click, 2.0f);
    world.Step(kFrame);
    // The source's volume scales the one-shot too, on top of the shot's own scale: 0.4 + 0.25 =
    // 0.65.
    EXPECT_NEAR(audio.outputPeak(), 0.8f * 0.5f + 0.25f * 0.5f * 2.0f, 1e-5f);
    source->Stop();
    // The click has played one frame of its 0.1 s, so this also shows that Stop ends one-shots; a
    // remaining one would count as playing.
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(&click);
    EXPECT_TRUE(source->isPlaying()); // a one-shot alone counts as playing
    world.StepFrames(7, kFrame);      // the 0.1 s click is over
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayStartsFromATimeChosenBeforeIt)
{
    source->SetTime(0.25f);
    source->Play();
    // From 0.25 s only a quarter of a second is left, which 16 frames (0.267 s) outlast. Played
    // from the start, the clip would still be running.
    world.StepFrames(16, kFrame);
    EXPECT_FALSE(source->isPlaying());
    source->Play(); // no time chosen since: from the start
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ARandomStartTimeLiesInsideTheClip)
{
    // The start is drawn at random, so one draw would prove little. No Play is needed, as time()
    // reports the chosen position.
    for (int i = 0; i < 20; ++i) {
        source->SetRandomTime();
        EXPECT_GE(source->time(), 0.0f);
        EXPECT_LT(source->time(), shot.length());
    }
    // A time past the end is brought inside the clip, and the end itself is excluded too.
    source->SetTime(5.0f);
    EXPECT_LT(source->time(), shot.length());
}

TEST_F(AudioSourceTest, ADisabledSourceStopsAndCannotPlay)
{
    source->Play();
    // Deactivating the object disables its components, which stops the sound without waiting for a
    // frame.
    speaker->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    LogCapture log;
    source->Play();
    EXPECT_TRUE(log.Contains("cannot play while disabled"));
    // The refused Play is not kept for later: a frame on, there is still no sound.
    world.Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(audio.outputPeak(), 0.0f);
}

TEST_F(AudioSourceTest, ASpatialSourceFadesWithDistanceAndPansToItsSide)
{
    GameObject* ears = world.CreateGameObject("Ears");
    ears->AddComponent<AudioListener>();
    source->spatialBlend = 1.0f;
    source->minDistance = 1.0f;
    source->loop = true;
    speaker->transform().SetPosition({4.0f, 0.0f, 0.0f}); // to the listener's right
    source->Play();
    world.Step(kFrame);
    // The gain is minDistance over distance, 1 / 4, which gives 0.2.
    EXPECT_NEAR(audio.outputPeak(), 0.8f * 0.25f, 1e-5f); // inverse distance, right side full
    // A blend of zero ignores position altogether, so the full level returns although the speaker
    // has not moved.
    source->spatialBlend = 0.0f;
    world.Step(kFrame);
    EXPECT_NEAR(audio.outputPeak(), 0.8f, 1e-5f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne)
{
    source->Play();
    // The new clip does not take over the playback: a frame later the source is simply stopped.
    source->clip = &click;
    world.Step(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceDataTest, ASourceNamedInDataFindsItsClipAndGroupWhenItWakes)
{
    World world;
    // Between BeginBuild and EndBuild components exist without having woken. The names must be set
    // in that span, because they are looked up on waking.
    world.BeginBuild(); // as a scene load: fields first, then waking
    auto* source = world.CreateGameObject("Button")->AddComponent<AudioSource>();
    source->clipName = "ui_click"; // made by tools/soundgen
    source->outputGroupName = "SFX";
    world.EndBuild();
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "ui_click");
    EXPECT_EQ(source->outputAudioMixerGroup, &AudioSystem::Ensure(world).mixer().sfx());
}

TEST(AudioSourceDataTest, AnUnknownGroupIsAnError)
{
    World world;
    LogCapture log;
    world.BeginBuild();
    auto* source = world.CreateGameObject("Radio")->AddComponent<AudioSource>();
    source->outputGroupName = "Voices";
    world.EndBuild();
    // The group stays null and the source remains in place; the log line names the object, the
    // field's value and the cause.
    EXPECT_EQ(source->outputAudioMixerGroup, nullptr);
    EXPECT_TRUE(log.Contains("AudioSource on \"Radio\": no mixer group \"Voices\""));
}

TEST(AudioDeviceTest, NoSoundDeviceFallsBackToTheSilentOneWithALogLine)
{
    // SDL picks its audio driver from this variable when audio starts, so it is set before opening
    // and removed straight after, to keep it from affecting later tests in the process.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    LogCapture log;
    const auto device = AudioDevice::OpenDefault();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(device->name(), "silent");
    EXPECT_TRUE(log.Contains("Audio: no sound device"));
}

TEST(AudioDeviceTest, MixesIntoTheSdlDeviceWhenOneOpens)
{
    // SDL's dummy driver opens without sound hardware, so the SDL path can run on any build
    // machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    LogCapture log;
    auto& audio = world.AddSystem<AudioSystem>(world, AudioDevice::OpenDefault());
    unsetenv("SDL_AUDIODRIVER");
    // On failure the first log line is printed, as it may tell why the device did not open.
    ASSERT_EQ(audio.device().name(), "SDL") << (log.lines().empty() ? "" : log.lines().front().text);
    // One second at its own rate, whatever rate the device runs at. After 30 frames half of it
    // must be left, at an unchanged level.
    AudioClip tone("tone", 1, 22050, std::vector<float>(22050, 0.5f));
    auto* source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->clip = &tone;
    source->Play();
    world.StepFrames(30, kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(audio.outputPeak(), 0.5f, 1e-5f);
}

TEST(AudioDeviceTest, TheSilentDeviceTakesOneFrameOfSoundPerFrameOfRealTime)
{
    World world;
    auto device = std::make_unique<SilentAudioDevice>(48000);
    // The reference is taken before the move; from then on the audio system owns the device and
    // keeps it alive.
    SilentAudioDevice& silent = *device;
    world.AddSystem<AudioSystem>(world, std::move(device));
    world.time.timeScale = 0.05f;
    world.StepFrames(60, kFrame);
    // One real second at 48000 Hz. Counting scaled time would have given 2400.
    EXPECT_EQ(silent.framesSubmitted(), 48000);
}

TEST(AudioDeviceTest, ASwappedInDeviceTakesTheMixFromThen)
{
    World world;
    AudioSystem& audio = AudioSystem::Ensure(world);
    // This frame goes to the first device and must not show up in the new one's count.
    world.Step(kFrame);
    auto device = std::make_unique<SilentAudioDevice>(22050);
    SilentAudioDevice& slower = *device;
    audio.SetDevice(std::move(device));
    world.StepFrames(30, kFrame);
    EXPECT_EQ(audio.sampleRate(), 22050);
    // Half a second at 22050 Hz. One frame is 367.5 samples, not a whole number, hence the
    // tolerance of one.
    EXPECT_NEAR(static_cast<double>(slower.framesSubmitted()), 11025.0, 1.0);
}

TEST_F(AudioSourceTest, AOneShotWithoutAClipIsSilentAndWarnsOnceNotOnEveryShot)
{
    LogCapture log;
    for (int shot = 0; shot < 5; ++shot)
        source->PlayOneShot(nullptr);
    world.Step(kFrame);
    // Five calls give one warning, so a missing clip on a rapid-fire sound does not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("PlayOneShot without a clip"));
    EXPECT_FLOAT_EQ(audio.outputPeak(), 0.0f);
}

} // namespace

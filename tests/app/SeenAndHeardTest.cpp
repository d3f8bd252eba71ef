/*
 * Runs the shipped scenes with silent sound output and checks what would reach the player's eyes
 * and ears: the weights of the screen looks, mixer values, texts, image colours and the state of
 * audio sources. The fixture brings the game to the headquarters; a test then calls a manager or
 * raises a signal, mostly steps some frames so the scene can react, and reads the result off the
 * world's objects. Scene objects are found by name, so renaming one in the content breaks the
 * tests that look for it.
 */
#include "Game.h"
#include "HeadquartersStart.h"
#include "SavedGame.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WalkerController.h"
#include "platform/render/Camera.h"
#include "player/PlayerHealth.h"
#include "weapons/Projectile.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Text.h"
#include "player/TouchInputManager.h"
#include "signals/WeaponSignals.h"
#include "time/BulletStopAbility.h"
#include "time/TimeManager.h"
#include "weapons/AmmoManager.h"
#include "weapons/DamageManager.h"
#include "weapons/Item.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLevelStats.h"
#include "weapons/WeaponManager.h"
#include "core/FloatVariable.h"
#include "core/GameEvent.h"
#include "core/IntVariable.h"
#include "platform/ui/RectTransform.h"
#include "time/HoldOverdrive.h"
#include "platform/ui/Image.h"
#include "aiming/AutoAimCrosshair.h"
#include "platform/data/ContentLibrary.h"
#include "signals/AutoAimCrosshairSignals.h"
#include "signals/ProjectileSignals.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using slowfire::Game;
using slowfire::TimeManager;

// The game and range scenes as they ship, with the player standing still in the headquarters.
class SeenAndHeardTest : public ::testing::Test {
protected:
    // ASSERT macros cannot be used in a constructor, so the outcome is kept in 'loaded' and each
    // test asserts it first. A failed load also skips the play to the headquarters.
    SeenAndHeardTest()
    {
        app_testing::WriteSaveWithTutorialDone(dataDir);
        loaded = game.Load();
        game.SetScreenSize(1280, 720);
        loaded = loaded && app_testing::PlayToTheHeadquarters(game);
        Step(0.5f);
    }

    engine::World& world() { return game.world(); }
    // Runs whole frames until at least 'seconds' have passed, so a span that is no multiple of the
    // frame is rounded up.
    void Step(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += Game::kFrameSeconds)
            game.Step(Game::kFrameSeconds);
    }
    // Null when the object or its volume is missing. Most callers read the weight straight away
    // and count on the scene having it.
    engine::PostProcessVolume* Look(const char* name)
    {
        engine::GameObject* object = world().Find(name);
        return object ? object->GetComponent<engine::PostProcessVolume>() : nullptr;
    }
    // A reference to the live text, not a copy: keep a copy to compare with a later state.
    const std::string& SlowMotionWord() { return world().Find("SlowMotionState")->GetComponent<engine::Text>()->text; }
    float MixerValue(const char* parameter)
    {
        float value = 0.0f;
        engine::AudioSystem::Ensure(world()).mixer().GetFloat(parameter, value);
        return value;
    }
    // The damage numbers on screen, by their text.
    std::vector<std::string> ShownNumbers()
    {
        // The children are a pool: a number that is not showing stays there inactive, so only
        // active ones are collected.
        std::vector<std::string> shown;
        for (engine::Transform* child : world().Find("DamageNumbers")->transform().children())
            if (child->gameObject().activeInHierarchy())
                shown.push_back(child->gameObject().GetComponent<engine::Text>()->text);
        return shown;
    }

    // The order of these members matters. The log is set up first, so it is there while the game
    // is built; the folder must exist before the game that is given its path. They go in reverse,
    // the game first.
    engine::LogCapture log;
    std::string dataDir = app_testing::FreshDataDir();
    Game game{7, dataDir, slowfire::SoundOutput::Silent};
    bool loaded = false;
};

TEST_F(SeenAndHeardTest, SlowMotionTurnsTheLookAndTheMixAndPlaysItsCue)
{
    ASSERT_TRUE(loaded);
    TimeManager* time = TimeManager::Instance();
    ASSERT_NE(time, nullptr);
    engine::RenderSystem& render = *world().GetSystem<engine::RenderSystem>();
    // Taken before slow motion starts, as the baseline for the drop of more than 0.5 checked at
    // the end.
    const float normalSaturation = render.BlendedPostProcess().saturation;
    ASSERT_NE(Look("SlowMotionLook"), nullptr);
    EXPECT_FLOAT_EQ(Look("SlowMotionLook")->weight, 0.0f);
    EXPECT_FLOAT_EQ(MixerValue("sfxPitch"), 1.0f);

    time->DoSlowMotion();
    engine::AudioSource* cue = world().Find("TimeManager")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(cue->isPlaying()) << "the slow-down cue waits its delay";
    float loudest = 0.0f;
    engine::AudioSystem& audio = engine::AudioSystem::Ensure(world());
    // The cue starts after a delay and its level rises and falls, so the peak is sampled after
    // each frame and the loudest kept. One reading at the end could fall into silence.
    for (int frame = 0; frame < 30; ++frame) {
        game.Step(Game::kFrameSeconds);
        loudest = std::max(loudest, audio.GroupPeak(audio.mixer().sfx()));
    }
    ASSERT_NE(cue->clip, nullptr);
    EXPECT_EQ(cue->clip->name(), "slowmo_enter");
    EXPECT_GT(loudest, 0.01f) << "the cue reaches the sound-effect mix";
    // Lets the change of look and mix finish, since the weights and the pitch below are compared
    // with their final values.
    Step(1.0f);

    // Weighted by the time scale: the slow-motion look all but replaces the normal one.
    EXPECT_FLOAT_EQ(Look("SlowMotionLook")->weight, 1.0f - time->slowDownFactor);
    EXPECT_FLOAT_EQ(Look("NormalTimeLook")->weight, time->slowDownFactor);
    EXPECT_LT(render.BlendedPostProcess().saturation, normalSaturation - 0.5f);
    EXPECT_FLOAT_EQ(MixerValue("sfxPitch"), 0.6f) << "the slow-motion snapshot";
    EXPECT_EQ(SlowMotionWord(), "OVERDRIVE..");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SeenAndHeardTest, AShotFreezeFlashesItsLookOverSlowMotion)
{
    ASSERT_TRUE(loaded);
    TimeManager* time = TimeManager::Instance();
    // The freeze is raised inside slow motion, after half a second in which the freeze look must
    // still be at zero. That shows the flash comes from the shot and not from the slow-down.
    time->DoSlowMotion();
    Step(0.5f);
    EXPECT_FLOAT_EQ(Look("FreezeLook")->weight, 0.0f);
    slowfire::WeaponSignals::OnTriggerStopTime.Raise();
    // Short enough to land inside the freeze; the full second further down lands well after it.
    Step(0.15f);
    EXPECT_TRUE(time->IsFreezing());
    EXPECT_GT(Look("FreezeLook")->weight, 0.5f) << "the flash is up while time stands";
    Step(1.0f);
    EXPECT_FLOAT_EQ(Look("FreezeLook")->weight, 0.0f) << "and gone after it";
}

TEST_F(SeenAndHeardTest, TheCooldownReadsAnUnderscoreUntilItEndsThenReady)
{
    ASSERT_TRUE(loaded);
    TimeManager* time = TimeManager::Instance();
    time->DoSlowMotion();
    Step(0.5f);
    time->EndSlowMotion();
    Step(1.0f);
    EXPECT_EQ(SlowMotionWord(), "_");
    EXPECT_FLOAT_EQ(Look("SlowMotionLook")->weight, 0.0f);
    EXPECT_FLOAT_EQ(MixerValue("sfxPitch"), 1.0f) << "back to the normal snapshot";
    // Brings the time since the end of slow motion to 19 s, still cooling down; the next step
    // makes it 20.5 s, when the word must have changed. The cooldown has to end between the two,
    // so a change to its length needs new numbers here.
    Step(18.0f);
    EXPECT_EQ(SlowMotionWord(), "_");
    Step(1.5f);
    EXPECT_EQ(SlowMotionWord(), "READY");
}

TEST_F(SeenAndHeardTest, AHitShowsItsDamageNumberWhichGoesAndComesBackForTheNextHit)
{
    ASSERT_TRUE(loaded);
    slowfire::DamageManager* numbers = slowfire::DamageManager::Instance();
    ASSERT_NE(numbers, nullptr);
    // The number is asked for directly at a point one unit up and five along z from the player, so
    // no shot has to be fired or to land.
    const engine::Vector3 dummy = world().Find("Player")->transform().position() + engine::Vector3(0.0f, 1.0f, 5.0f);
    numbers->DisplayDamagePopUp(dummy, 25.0f, false);
    EXPECT_TRUE(numbers->GetComponent<engine::AudioSource>()->isPlaying()) << "the hit is heard";
    Step(0.1f);
    EXPECT_EQ(ShownNumbers(), std::vector<std::string>{"25"});
    Step(1.0f);
    EXPECT_TRUE(ShownNumbers().empty()) << "a number fades out";
    // Twenty hits within one frame against a pool of 16: the four beyond it add no more numbers.
    // Reaching 16 also shows that the number which faded above can be used again.
    for (int hit = 0; hit < 20; ++hit)
        numbers->DisplayDamagePopUp(dummy, 7.5f, true);
    Step(0.1f);
    EXPECT_EQ(ShownNumbers().size(), 16u) << "the whole pool shows again";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SeenAndHeardTest, TheBulletStopPickupOpensAVisibleFieldInTheNextSlowMotion)
{
    ASSERT_TRUE(loaded);
    engine::GameObject* player = world().Find("Player");
    auto* field = player->GetComponent<slowfire::BulletStopAbility>();
    ASSERT_NE(field, nullptr);
    engine::GameObject* pickup = world().Find("Bullet Stop Pickup");
    ASSERT_NE(pickup, nullptr);
    player->GetComponent<engine::WalkerController>()->Teleport(pickup->transform().position() -
                                                               engine::Vector3(0.0f, 1.0f, 0.0f));
    // The flash and the sound are both brief, so the loop keeps the highest weight and whether the
    // sound was heard in any of the 30 frames, instead of reading them once at the end.
    float flash = 0.0f;
    bool heard = false;
    engine::AudioSource* sound = world().Find("AbilityPickupSound")->GetComponent<engine::AudioSource>();
    for (int frame = 0; frame < 30; ++frame) {
        game.Step(Game::kFrameSeconds);
        flash = std::max(flash, Look("AbilityLook")->weight);
        heard = heard || sound->isPlaying();
    }
    ASSERT_TRUE(TimeManager::Instance()->HasBulletStopAbility());
    EXPECT_GT(flash, 0.5f) << "the pickup flashes";
    EXPECT_TRUE(heard) << "and sounds";

    // Having the ability does not open the field by itself; it takes the start of slow motion
    // after the pickup.
    TimeManager::Instance()->DoSlowMotion();
    Step(0.5f);
    EXPECT_TRUE(field->FieldIsOpen());
    const auto* motes = world().Find("BulletStopField")->GetComponent<engine::ParticleEffect>();
    EXPECT_GT(motes->particles().size(), 20u) << "the field shows round the player";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SeenAndHeardTest, TheAmmunitionCounterCountsTheShotsFired)
{
    ASSERT_TRUE(loaded);
    const engine::Text* counter = world().Find("AmmoBar")->transform().Find("Counter")->gameObject().GetComponent<engine::Text>();
    // A copy, because the counter's own text changes as the gun fires.
    const std::string before = counter->text;
    const float reserve = slowfire::AmmoManager::Instance()->totalAmmo;
    // The flag is static and stays set until cleared. Clearing it before the last steps stops the
    // fire, so the counter can catch up with the final reserve, and keeps the trigger from being
    // held in a later test.
    slowfire::TouchInputManager::Fire = true;
    Step(1.0f);
    slowfire::TouchInputManager::Fire = false;
    Step(0.2f);
    const float after = slowfire::AmmoManager::Instance()->totalAmmo;
    ASSERT_LT(after, reserve) << "the held gun fired";
    EXPECT_NE(counter->text, before);
    // The counter is searched for the reserve with its fraction cut off: 87.0 left must appear as
    // "87".
    EXPECT_NE(counter->text.find(std::to_string(static_cast<int>(after))), std::string::npos) << counter->text;
}

TEST_F(SeenAndHeardTest, TheAmmunitionPickupFlashesItsLook)
{
    ASSERT_TRUE(loaded);
    slowfire::AmmoManager::Instance()->UseAmmo(100.0f); // a pickup only flies to a reserve with room
    engine::GameObject* player = world().Find("Player");
    const engine::Vector3 pickup = world().Find("Ammo Pickup 1")->transform().position();
    player->GetComponent<engine::WalkerController>()->Teleport(pickup - engine::Vector3(0.0f, 1.0f, 0.0f));
    float brightest = 0.0f;
    // The 90 frames must hold both the pickup's flight to the player and the whole flash, as the
    // last check wants the weight back at zero.
    for (int frame = 0; frame < 90; ++frame) {
        game.Step(Game::kFrameSeconds);
        brightest = std::max(brightest, Look("AmmoLook")->weight);
    }
    EXPECT_GT(brightest, 0.5f);
    EXPECT_FLOAT_EQ(Look("AmmoLook")->weight, 0.0f) << "the flash is over";
}

// The guns on the stand hear the swaps too, but only the held gun's level sets the strength.
TEST_F(SeenAndHeardTest, OnlyTheHeldGunSetsTheAutoAimStrength)
{
    ASSERT_TRUE(loaded);
    slowfire::WeaponManager* hands = slowfire::WeaponManager::Instance();
    ASSERT_NE(hands, nullptr);
    // Looks up the held gun anew at each call, so it follows the swaps. Levels count from 1:
    // levelIndex 1 reads levels[0], and an index of 0 would run off the array.
    const auto heldStrength = [&] {
        slowfire::Weapon* held = hands->currentWeapon->weapon();
        return held->levels[static_cast<size_t>(held->levelIndex - 1)]->autoAimEfficiency;
    };
    auto* strength = game.content().Find<slowfire::FloatVariable>("AutoAimEfficiency");
    ASSERT_NE(strength, nullptr);
    EXPECT_FLOAT_EQ(strength->RuntimeValue, heldStrength());
    for (int swap = 0; swap < 3; ++swap) {
        hands->SwapWeapon();
        Step(0.2f);
        EXPECT_FLOAT_EQ(strength->RuntimeValue, heldStrength()) << "after swap " << swap;
    }
}

TEST_F(SeenAndHeardTest, AHitShowsTheHitMarkForAMomentOfRealTime)
{
    ASSERT_TRUE(loaded);
    engine::Image* mark = world().Find("HitMarker")->GetComponent<engine::Image>();
    EXPECT_FALSE(mark->enabled());
    // The first value tells what was struck: 0 is a head, and the -1 further down is something
    // without health, which must leave the mark off.
    slowfire::ProjectileSignals::OnHitInfo.Raise(0, nullptr);
    Step(0.05f);
    EXPECT_TRUE(mark->enabled());
    EXPECT_GT(mark->color.r, mark->color.g + 0.5f) << "a head hit is marked red";
    // Together with the step before, 0.35 s after the hit: the mark has to be gone by then.
    Step(0.3f);
    EXPECT_FALSE(mark->enabled());
    slowfire::ProjectileSignals::OnHitInfo.Raise(-1, nullptr);
    Step(0.05f);
    EXPECT_FALSE(mark->enabled()) << "a hit on nothing with health is no hit";
}

TEST_F(SeenAndHeardTest, TheCrosshairTakesTheColourOfWhatItIsLockedOn)
{
    ASSERT_TRUE(loaded);
    engine::Image* dot = world().Find("AutoAimCrosshair")->GetComponent<engine::Image>();
    struct Case {
        int state;
        engine::Color expected;
    };
    // No target comes last on purpose: the dot is then still in the head colour, so the case shows
    // that losing the lock brings back the paler white. Colours are compared exactly, so a change
    // must be complete within 0.1 s.
    for (const Case& c : {Case{slowfire::AutoAimCrosshair::kBodyTargeted, {1.0f, 0.62f, 0.12f, 1.0f}},
                          Case{slowfire::AutoAimCrosshair::kHeadTargeted, {1.0f, 0.25f, 0.2f, 1.0f}},
                          Case{slowfire::AutoAimCrosshair::kNoTarget, {1.0f, 1.0f, 1.0f, 0.6f}}}) {
        slowfire::AutoAimCrosshairSignals::crosshairAimPos.Raise(c.state);
        Step(0.1f);
        EXPECT_EQ(dot->color, c.expected) << "state " << c.state;
    }
}

TEST_F(SeenAndHeardTest, TheHudNamesTheGunHeldAfterEverySwap)
{
    ASSERT_TRUE(loaded);
    slowfire::WeaponManager* hands = slowfire::WeaponManager::Instance();
    // A reference, so it follows the label through the swap; 'first' below is the copy that keeps
    // the old name.
    const std::string& shown = world().Find("HeldGun")->GetComponent<engine::Text>()->text;
    EXPECT_EQ(shown, hands->currentWeapon->weapon()->weaponName);
    EXPECT_EQ(world().Find("SecondHeldGun")->GetComponent<engine::Text>()->text, "") << "one gun held";
    const std::string first = shown;
    hands->SwapWeapon();
    Step(0.2f);
    EXPECT_EQ(shown, hands->currentWeapon->weapon()->weaponName);
    EXPECT_NE(shown, first);
}

// Holding the weapon button hides the outer crosshair; letting go brings it back.
TEST_F(SeenAndHeardTest, HoldingTheWeaponButtonHidesTheOuterCrosshair)
{
    ASSERT_TRUE(loaded);
    engine::Image* outer = world().Find("OuterCrosshair")->GetComponent<engine::Image>();
    const float shown = outer->color.a;
    ASSERT_GT(shown, 0.0f);
    slowfire::HoldOverdrive::OnHoldStart.Raise();
    Step(0.1f);
    EXPECT_EQ(outer->color.a, 0.0f);
    // The state is set before the event is raised, so whoever reads it on the event finds the hold
    // already over.
    game.content().Find<slowfire::IntVariable>("OverdriveState")->RuntimeValue = 0;
    slowfire::HoldOverdrive::OnHoldTimeUpdate.Raise();
    Step(0.1f);
    EXPECT_FLOAT_EQ(outer->color.a, shown);
}

// The second control layout, once the settings are applied, swaps the sticks' sides and
// mirrors the fire button.
TEST_F(SeenAndHeardTest, TheSecondControlLayoutSwapsTheSticksSides)
{
    ASSERT_TRUE(loaded);
    engine::RectTransform* stick = world().Find("MovementJoystick")->GetComponent<engine::RectTransform>();
    engine::RectTransform* fire = world().Find("FireButton")->GetComponent<engine::RectTransform>();
    // An anchor of 0 is the left edge of the parent and 1 the right. The stick starts left and the
    // fire button right; after the change the button's offset must be positive, pointing inward
    // from the left edge.
    ASSERT_EQ(stick->anchorMin.x, 0.0f);
    // Changing the variable is only half of it: the layout is expected to turn once the settings
    // event is raised. The event is found by exactly this spelling.
    game.content().Find<slowfire::IntVariable>("ControlType")->InitialValue = 1;
    game.content().Find<slowfire::GameEvent>("OnSettingsApllied")->Raise();
    Step(0.1f);
    EXPECT_EQ(stick->anchorMin.x, 1.0f);
    EXPECT_EQ(fire->anchorMin.x, 0.0f);
    EXPECT_GT(fire->anchoredPosition.x, 0.0f);
    // Going back checks the other direction too: the first layout must be restored, not just left
    // once.
    game.content().Find<slowfire::IntVariable>("ControlType")->InitialValue = 0;
    game.content().Find<slowfire::GameEvent>("OnSettingsApllied")->Raise();
    Step(0.1f);
    EXPECT_EQ(stick->anchorMin.x, 0.0f);
    EXPECT_EQ(fire->anchorMin.x, 1.0f);
}

TEST_F(SeenAndHeardTest, TheAimStickGlowsWhileATargetIsLocked)
{
    ASSERT_TRUE(loaded);
    // Shown only with joystick aim: a sibling of the look field, inactive until then.
    engine::GameObject* stick = nullptr;
    for (engine::Transform* child : world().Find("LookField")->transform().parent()->children())
        if (child->gameObject().name() == "AimJoystick")
            stick = &child->gameObject();
    ASSERT_NE(stick, nullptr);
    stick->SetActive(true);
    Step(0.1f);
    engine::Image* image = stick->GetComponent<engine::Image>();
    // Taken with the stick active and after some frames, so that anything its start sets is not
    // mistaken for the glow.
    const engine::Color idle = image->color;
    slowfire::TouchInputManager::ChangeLockState.Raise(true);
    Step(0.1f);
    EXPECT_NE(image->color, idle);
    slowfire::TouchInputManager::ChangeLockState.Raise(false);
    Step(0.1f);
    EXPECT_EQ(image->color, idle);
}

// The reload clip's steps sound through the catalogue, on the gun's own source.
TEST_F(SeenAndHeardTest, AReloadsStepsPlayTheirCatalogueSounds)
{
    ASSERT_TRUE(loaded);
    slowfire::Weapon* gun = slowfire::WeaponManager::Instance()->currentWeapon->weapon();
    engine::AudioSource* source = gun->lowDurabilitySource.Get();
    ASSERT_NE(source, nullptr);
    // Within this test the name hides the fixture's Step(seconds). No frames are run here: each
    // sound must be playing as soon as its call returns.
    struct Step {
        void (slowfire::Weapon::*call)();
        std::string sound;
    };
    for (const Step& step : {Step{&slowfire::Weapon::PreLoad, gun->preloadSound},
                             Step{&slowfire::Weapon::Cocking, gun->cockingSound}}) {
        ASSERT_FALSE(step.sound.empty());
        (gun->*step.call)();
        ASSERT_TRUE(source->isPlaying()) << step.sound;
        ASSERT_NE(source->clip, nullptr);
        EXPECT_EQ(source->clip->name(), step.sound);
        // Silences the source before the next round, so that its isPlaying check cannot pass on
        // the tail of this sound.
        source->Stop();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// The hands' swap sound comes from the catalogue, with its entry's mixer group and volume.
TEST_F(SeenAndHeardTest, ASwapSoundsThroughTheCatalogue)
{
    ASSERT_TRUE(loaded);
    slowfire::WeaponManager* hands = slowfire::WeaponManager::Instance();
    engine::AudioSource* source = hands->audioSource.Get();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->outputAudioMixerGroup, nullptr) << "no group before the first sound";
    hands->SwapWeapon();
    // Read right after the swap with no frame between, so the group and the clip have to be set
    // within SwapWeapon itself.
    EXPECT_NE(source->outputAudioMixerGroup, nullptr) << "the catalogue's group";
    EXPECT_EQ(source->clip ? source->clip->name() : "", hands->weaponSwapSound);
}

// A bullet, the player's own or an enemy's, passing a hand's breadth in front of the player's
// face flies on: the hands' pickup volume round the camera is not something to shoot.
TEST_F(SeenAndHeardTest, ABulletPassingInFrontOfThePlayersFaceHitsNothingOfThePlayer)
{
    ASSERT_TRUE(loaded);
    const engine::Transform& eye = engine::Camera::main()->transform();
    const engine::Vector3 across = eye.right();
    // The path starts three units to the left and 0.8 ahead of the eye. A ray of length 6 to the
    // right passes the face halfway and ends three units beyond it.
    const engine::Vector3 start = eye.position() + eye.forward() * 0.8f - across * 3.0f;
    const std::vector<slowfire::Projectile*> bullets = world().FindObjectsOfType<slowfire::Projectile>(true);
    // With no bullets the loop would check nothing and the test would pass for no reason.
    ASSERT_FALSE(bullets.empty());
    for (const slowfire::Projectile* bullet : bullets) {
        engine::QueryFilter filter;
        // Each bullet is tried with its own mask, since what it can strike depends on the layers
        // it is set to hit.
        filter.layerMask = bullet->hitscanMask;
        engine::RaycastHit hit;
        // A miss is fine, and so is striking something else. Only a hit on an object at or below
        // the one holding the player's health fails.
        if (engine::PhysicsWorld::Ensure(world()).Raycast(start, across, hit, 6.0f, filter))
            EXPECT_EQ(hit.gameObject->GetComponentInParent<slowfire::PlayerHealth>(), nullptr)
                << bullet->gameObject().name() << " struck " << hit.gameObject->name();
    }
}

} // namespace

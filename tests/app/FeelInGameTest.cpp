/*
 * Plays the real game without a window and checks what the player would see or feel: where the
 * hands sit, which arrows show and which way they point. The fixture brings a fresh game to the
 * headquarters, and Play then steps it in fixed frames, with or without a bot at the controls.
 * Tests raise a signal or turn the view, let some frames pass so the game can react, and read the
 * result from the world's objects.
 */
#include "AutoplayBot.h"
#include "Game.h"
#include "HeadquartersStart.h"
#include "SavedGame.h"

#include "aiming/IncomingDamageArrow.h"
#include "aiming/SphereTargetDetection.h"
#include "aiming/ThreatIndicator.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/CustomWalkerController.h"
#include "player/FPCameraController.h"
#include "player/PlayerRig.h"
#include "signals/EnemyProjectileSignals.h"
#include "weapons/WeaponManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using slowfire::Game;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The real game world, headless, on a screen of 1280 x 720, in the headquarters.
class FeelInGameTest : public ::testing::Test {
protected:
    // The save has to be written before Load. A failed start is kept in loaded, which each test
    // asserts first, since gtest's ASSERT macros cannot be used in a constructor.
    FeelInGameTest()
    {
        app_testing::WriteSaveWithTutorialDone(dataDir);
        loaded = game.Load();
        game.SetScreenSize(kWidth, kHeight);
        loaded = loaded && app_testing::PlayToTheHeadquarters(game);
        Play(0.2f);
    }

    void Play(float seconds, slowfire::AutoplayBot* bot = nullptr)
    {
        // Rounded, not cut off: a quotient a hair under a whole number would otherwise lose a
        // frame.
        const int frames = static_cast<int>(std::lround(seconds / Game::kFrameSeconds));
        for (int i = 0; i < frames; ++i) {
            // The bot acts before the step, so its input counts in the same frame.
            if (bot)
                bot->Drive();
            game.Step(Game::kFrameSeconds);
        }
    }

    Vector3 At(const char* name) { return game.world().Find(name)->transform().position(); }
    const slowfire::PlayerRig& Rig() { return *game.world().FindObjectOfType<slowfire::PlayerRig>(); }

    std::vector<slowfire::IncomingDamageArrow*> DamageArrows()
    {
        std::vector<slowfire::IncomingDamageArrow*> shown;
        for (slowfire::IncomingDamageArrow* arrow : game.world().FindObjectsOfType<slowfire::IncomingDamageArrow>())
            if (arrow->gameObject().activeInHierarchy())
                shown.push_back(arrow);
        return shown;
    }

    // Members are built in this order: the log listens before the game exists, and dataDir is
    // ready for the game's constructor. The game is also destroyed before both.
    engine::LogCapture log;
    std::string dataDir = app_testing::FreshDataDir();
    Game game{5, dataDir, slowfire::SoundOutput::Silent};
    bool loaded = false;
};

TEST_F(FeelInGameTest, TheHandsStandForOneGunAndMoveApartWhileASecondIsHeld)
{
    ASSERT_TRUE(loaded);
    EXPECT_NEAR(Vector3::Distance(At("MainHand"), At("OneGunHandPlace")), 0.0f, 1e-4f);

    slowfire::AutoplayBot bot{game.world(), 5}; // it fetches the stand's gun as the second gun
    const slowfire::WeaponManager* hands = slowfire::WeaponManager::Instance();
    // At most 40 simulated seconds; the mode is checked between whole seconds.
    for (int second = 0; second < 40 && !hands->InAkimboMode(); ++second)
        Play(1.0f, &bot);
    ASSERT_TRUE(hands->InAkimboMode());
    EXPECT_NEAR(Vector3::Distance(At("MainHand"), At("AkimboMainHandPlace")), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(At("SecondHand"), At("AkimboSecondHandPlace")), 0.0f, 1e-4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(FeelInGameTest, AHitFromBehindShowsAnArrowPointingDownTheScreenForASecondAndAHalf)
{
    ASSERT_TRUE(loaded);
    const engine::Transform& eye = Rig().camera->transform();
    // The signal alone stands for the hit, from 6 units behind the eye; no projectile is fired.
    slowfire::EnemyProjectileSignals::OnPlayerHit.Raise(eye.position() - eye.forward() * 6.0f);
    Play(0.1f);
    const std::vector<slowfire::IncomingDamageArrow*> shown = DamageArrows();
    ASSERT_EQ(shown.size(), 1u);
    const auto* pointer = shown[0]->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>();
    // Measured from (640, 360). The y axis runs upward here, so a negative y is below the centre.
    const engine::Vector2 fromCentre = pointer->screenPosition() - engine::Vector2{kWidth * 0.5f, kHeight * 0.5f};
    EXPECT_LT(fromCentre.y, -50.0f);
    EXPECT_NEAR(fromCentre.x, 0.0f, 2.0f);

    // With the 0.1 s above this makes 1.6 s, just past the arrow's time.
    Play(1.5f);
    EXPECT_TRUE(DamageArrows().empty()); // its clip put it back in the pool
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(FeelInGameTest, TheThreatArrowPointsToTheNearestDummyWhenItIsOffToTheSide)
{
    ASSERT_TRUE(loaded);
    auto* threat = game.world().FindObjectOfType<slowfire::ThreatIndicator>();
    ASSERT_NE(threat, nullptr);
    // Up to the firing line, where the dummies stand near.
    slowfire::AutoplayBot bot{game.world(), 5};
    engine::Transform* dummy = nullptr;
    // Each call also stores the closest target in dummy, so the assertion after the loop leaves it
    // non-null for the lines below.
    const auto inRange = [&] {
        dummy = threat->targetDetection->GetClosest();
        return dummy && Vector3::Distance(dummy->position(), threat->transform().position()) < 10.0f;
    };
    for (int second = 0; second < 30 && !inRange(); ++second)
        Play(1.0f, &bot);
    ASSERT_TRUE(inRange());
    Play(0.5f); // the bot's last finger lifts
    const Vector3 to = dummy->position() - threat->transform().position();

    // The angle from +z towards +x: an offset of (3, 0, 3) gives 45 degrees. Looking along 45 - 90
    // = -45 then puts the dummy a quarter turn to the right.
    const float bearing = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
    auto* look = Rig().walker->GetComponentInChildren<slowfire::FPCameraController>();
    look->SetRotationAngles(0.0f, bearing - 90.0f); // the dummy at the right hand
    Play(0.5f);
    EXPECT_TRUE(threat->arrowImage->enabled());
    // DeltaAngle compares around the circle, so a rotation kept as 270 passes as -90.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(threat->arrow->rotation, -90.0f), 0.0f, 5.0f);

    look->SetRotationAngles(0.0f, bearing); // straight at it
    Play(0.5f);
    EXPECT_FALSE(threat->arrowImage->enabled());
}

} // namespace

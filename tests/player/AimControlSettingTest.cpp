/*
 * Switches the aim control while a level is running and checks that the on-screen aim stick
 * appears, turns the camera and disappears again. The choice travels as it does from the settings:
 * the variable is changed, then the settings-applied event is raised.
 */
#include "PlayerLevelFixture.h"

#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "player/TouchInputManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace player_tests;

namespace {

// The aim control chosen in the settings, as the rig hears of it (the settings-applied event).
class AimControlSettingTest : public PlayerLevelTest {
protected:
    void Choose(int aim)
    {
        // Stored before the event is raised, so listeners that read it during the call get the new
        // choice. Here 0 shows the stick and 1 hides it.
        aimControl->InitialValue = aim;
        content.Find<slowfire::GameEvent>("OnSettingsApllied")->Raise();
        world.Step(kFrame);
    }
    engine::Joystick* AimStick() const { return slowfire::TouchInputManager::Instance()->aimJoystick.Get(); }
};

TEST_F(AimControlSettingTest, JoystickAimShowsTheAimStickWhichTurnsTheView)
{
    AddPlayer();
    ASSERT_NE(AimStick(), nullptr);
    EXPECT_FALSE(AimStick()->gameObject().activeInHierarchy()) << "touchpad aim by default";
    Choose(0);
    ASSERT_TRUE(AimStick()->gameObject().activeInHierarchy());
    const float before = camera->GetCurrentYAngle();
    const engine::RectTransform* rect = AimStick()->GetComponent<engine::RectTransform>();
    const auto corners = rect->ScreenCorners();
    // Corners 0 and 2 are opposite, so their average is the middle of the stick.
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    script.TouchDown(4, centre + Vector2{140.0f, 0.0f});
    Seconds(0.5f);
    script.TouchUp(4);
    world.Step(kFrame);
    // Only a clear turn is asked for, in either direction, as the exact angle is not the point
    // here.
    EXPECT_GT(std::fabs(camera->GetCurrentYAngle() - before), 1.0f);
    Choose(1);
    EXPECT_FALSE(AimStick()->gameObject().activeInHierarchy());
}

} // namespace

/*
 * Checks that on-screen controls turn touches into named axes, virtual buttons and callbacks.
 * Scripted fingers press widgets, the world steps, and the tests read the results from the same
 * input object a game would poll. A control takes a touch in one frame and the input reports it in
 * the next, which is why many checks come after an additional step. The last fixture puts a
 * joystick, a fire zone, a pause button and a slider on one screen and works them together.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchPad.h"

namespace engine::testing_ui {
namespace {

class JoystickTest : public UiFixture {
protected:
    // A 200-unit stick centred at (300, 300): radius 100.
    RectTransform* rect = AddWidget("stick", {0, 0}, {200, 200}, {200, 200});
    Joystick* stick = rect->gameObject().AddComponent<Joystick>();
    RectTransform* knob = AddWidget("knob", &rect->gameObject(), {0.5f, 0.5f}, {}, {60, 60});
    JoystickTest()
    {
        // The knob lies over the middle of the stick, so it is taken out of hit testing to let
        // presses there reach the stick.
        knob->GetComponent<Image>()->raycastTarget = false;
        stick->handle = knob;
    }
};

TEST_F(JoystickTest, DeflectionWritesTheAxesForTheNextFrame)
{
    struct Case {
        Vector2 finger;
        float deadZone;
        Vector2 expected;
    };
    // Deflection is the distance from the centre over the radius of 100: x 350 gives 50/100, or
    // 0.5. The corner press has length 1.41 and is cut back to 1, hence 0.7071 on each axis. A
    // deflection of 0.1 is inside the dead zone of 0.2 and gives 0, while 0.3 is passed on as it
    // is, not rescaled from the edge of the zone.
    const Case cases[] = {
        {{350, 300}, 0.0f, {0.5f, 0.0f}},
        {{300, 225}, 0.0f, {0.0f, -0.75f}},
        {{400, 400}, 0.0f, {0.7071068f, 0.7071068f}},
        {{310, 300}, 0.2f, {0.0f, 0.0f}},       // inside the dead zone
        {{330, 300}, 0.2f, {0.3f, 0.0f}},
    };
    for (const Case& c : cases) {
        stick->deadZone = c.deadZone;
        Press(c.finger);
        // The stick itself has the new value right after the press; the input axes need one more
        // step.
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-5f);
        world.Step(kFrame);
        EXPECT_NEAR(input.GetAxis("Horizontal"), c.expected.x, 1e-5f);
        EXPECT_NEAR(input.GetAxis("Vertical"), c.expected.y, 1e-5f);
        Lift();
        world.Step(kFrame);
        EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
        EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    }
}

TEST_F(JoystickTest, HandleFollowsByTheHandleRangeAndDragSteersIt)
{
    stick->handleRange = 0.5f;
    Press({350, 300});
    // The knob moves by deflection times radius times handleRange: 0.5 * 100 * 0.5 = 25 units.
    EXPECT_EQ(knob->anchoredPosition, Vector2(25, 0));
    MoveTo({300, 400});
    EXPECT_EQ(knob->anchoredPosition, Vector2(0, 50));
    MoveTo({600, 300}); // far past the rim: full deflection, no further
    EXPECT_EQ(stick->value(), Vector2(1, 0));
    EXPECT_EQ(knob->anchoredPosition, Vector2(50, 0));
    Lift();
    EXPECT_EQ(knob->anchoredPosition, Vector2(0, 0));
}

TEST_F(JoystickTest, AxisOptionsAndNamesAreConfigurable)
{
    stick->axisOptions = JoystickAxes::Horizontal;
    stick->horizontalAxisName = "Look X";
    stick->verticalAxisName = "";
    // The finger is as far up as it is right, so a vertical reading of 0 comes from the axis
    // option and not from the position.
    Press({350, 350});
    world.Step(kFrame);
    EXPECT_FLOAT_EQ(input.GetAxis("Look X"), 0.5f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(JoystickTest, DisablingAHeldStickZeroesIt)
{
    Press({400, 300});
    // The finger is not lifted: disabling alone has to clear the axis, or it would stay at full
    // deflection.
    stick->SetEnabled(false);
    world.Step(kFrame);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

class TouchZonesTest : public UiFixture {};

TEST_F(TouchZonesTest, TouchButtonHoldsItsVirtualButtonDownAndUpOnOneFrameEach)
{
    auto* zone = AddWidget("fire", {1, 0}, {-100, 100}, {200, 200})->gameObject().AddComponent<TouchButton>();
    zone->buttonName = "Fire";
    // The zone is 200 units wide and its right edge is 100 from the screen edge, so its centre is
    // at x 1720 and y 200.
    const Vector2 on = {1920 - 200, 200};
    Press(on); // the zone takes the press in this frame; the input reports it from the next
    EXPECT_FALSE(input.GetButton("Fire"));
    world.Step(kFrame);
    // The down state lasts this one frame, the held state goes on until the release, and the up
    // state again lasts one frame.
    EXPECT_TRUE(input.GetButtonDown("Fire"));
    world.Step(kFrame);
    EXPECT_TRUE(input.GetButton("Fire"));
    EXPECT_FALSE(input.GetButtonDown("Fire"));
    Lift();
    world.Step(kFrame);
    EXPECT_TRUE(input.GetButtonUp("Fire"));
    world.Step(kFrame);
    EXPECT_FALSE(input.GetButtonUp("Fire"));
    EXPECT_FALSE(input.GetButton("Fire"));
}

TEST_F(TouchZonesTest, TouchPadTurnsDragsIntoOneFrameAxisDeltas)
{
    AddWidget("pad", {0, 0}, {}, {960, 1080})->gameObject().AddComponent<TouchPad>()->axisPerPixel = 0.5f;
    Press({400, 400});
    MoveTo({440, 390});
    world.Step(kFrame);
    // The drag of 40 right and 10 down is multiplied by 0.5, which gives 20 and -5.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 20.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -5.0f);
    world.Step(kFrame);
    // The finger still rests on the pad, but the axis reports movement within a frame, not
    // position, so it falls back to 0.
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

// A control screen as a game would have it, built in code: a joystick on the left, a fire
// zone and a pause button on the right, a sensitivity slider, all operated by scripted fingers.
class ControlScreenTest : public UiFixture {
protected:
    // Stands in for game code: its members are bound as listeners, and the tests read what the
    // callbacks left here.
    class Game final : public Component {
    public:
        int pauses = 0;
        float sensitivity = 0.0f;
        void Pause() { ++pauses; }
        void SetSensitivity(float value) { sensitivity = value; }
    };

    RectTransform* hud = AddWidget("HUD", {0, 0}, {}, {});
    Game* game = world.CreateGameObject("Game")->AddComponent<Game>();
    Joystick* stick = nullptr;
    Slider* sensitivity = nullptr;

    ControlScreenTest()
    {
        hud->Stretch();
        // The HUD is stretched over the whole screen, so its own image must not count as a hit
        // wherever no control lies.
        hud->GetComponent<Image>()->raycastTarget = false;
        // The stick covers 100 to 400 on both axes, so its centre is at (250, 250) and its radius
        // is 150.
        stick = AddWidget("Joystick", &hud->gameObject(), {0, 0}, {100, 100}, {300, 300})
                    ->gameObject().AddComponent<Joystick>();
        AddWidget("Fire", &hud->gameObject(), {1, 0}, {-100, 100}, {250, 250})
            ->gameObject().AddComponent<TouchButton>()->buttonName = "Fire";
        auto* pause = AddWidget("Pause", &hud->gameObject(), {1, 1}, {-20, -20}, {100, 100})
                          ->gameObject().AddComponent<Button>();
        pause->onClick.AddListener(game, &Game::Pause);
        sensitivity = AddWidget("Sensitivity", &hud->gameObject(), {0.5f, 1}, {0, -200}, {800, 50})
                          ->gameObject().AddComponent<Slider>();
        sensitivity->minValue = 0.01f;
        sensitivity->maxValue = 40.0f;
        sensitivity->onValueChanged.AddListener(game, &Game::SetSensitivity);
    }
};

TEST_F(ControlScreenTest, FingersOnTheControlsDriveTheVirtualInputAndTheCallbacks)
{
    // Both screen sizes: the layout scales, the fingers follow it.
    for (const Vector2 size : {Vector2{1920, 1080}, Vector2{1280, 720}}) {
        screen.SetResolution(int(size.x), int(size.y));
        // At 1280 pixels k is 2/3, so a finger meant for canvas x 1695 goes down at pixel 1130.
        const float k = size.x / 1920.0f; // pixels per canvas unit
        const Vector2 stickCentre = Vector2{250, 250} * k;
        const Vector2 fire = Vector2{1920 - 225, 225} * k;

        // 120 of the 150 units of radius give 0.8.
        script.TouchDown(1, stickCentre + Vector2{120, 0} * k); // four fifths right
        script.TouchDown(2, fire);
        world.Step(kFrame);
        // The first step lets the widgets take the touches, the second shows them in the input.
        // The down state lasts one frame, so a third step would miss it.
        world.Step(kFrame);
        EXPECT_NEAR(input.GetAxis("Horizontal"), 0.8f, 1e-5f);
        EXPECT_TRUE(input.GetButtonDown("Fire"));

        // 75 of 150 units gives 0.5, and the sideways part must return to 0 although the finger
        // never left the screen.
        script.TouchMove(1, stickCentre + Vector2{0, 75} * k); // half up
        world.Step(kFrame);
        world.Step(kFrame);
        EXPECT_NEAR(input.GetAxis("Horizontal"), 0.0f, 1e-5f);
        EXPECT_NEAR(input.GetAxis("Vertical"), 0.5f, 1e-5f);
        EXPECT_TRUE(input.GetButton("Fire"));

        script.TouchUp(1);
        script.TouchUp(2);
        world.Step(kFrame);
        world.Step(kFrame);
        EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
        EXPECT_TRUE(input.GetButtonUp("Fire"));

        // The slider spans canvas x 560..1360 at y 855..905; a press halfway sets the middle.
        Tap(Vector2{960, 880} * k, 3);
        // The middle of 0.01 and 40 is 20.005, since the range does not start at 0.
        EXPECT_NEAR(game->sensitivity, (0.01f + 40.0f) / 2.0f, 1e-4f);
        // The pause button is 100 units wide and 20 from the top and right edges, so its centre
        // lies 70 in from both.
        Tap(Vector2{1920 - 70, 1080 - 70} * k, 4);
    }
    // One tap for each of the two screen sizes.
    EXPECT_EQ(game->pauses, 2);
}

TEST_F(ControlScreenTest, HidingTheHudLetsGoOfEverythingItHeld)
{
    // The finger is 150 units right of the centre, which is full deflection.
    script.TouchDown(1, {400, 250});
    script.TouchDown(2, {1920 - 225, 225});
    world.StepFrames(2, kFrame);
    ASSERT_TRUE(input.GetButton("Fire"));
    // Neither finger is lifted. Hiding the parent must release the children's hold, and the fire
    // button still gets its one frame of up state, so code waiting for the release sees it.
    hud->gameObject().SetActive(false);
    world.Step(kFrame);
    EXPECT_TRUE(input.GetButtonUp("Fire"));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
}

} // namespace
} // namespace engine::testing_ui

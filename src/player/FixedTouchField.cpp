/*
 * Each Update walks the touch list, binds fingers to the half they began on and copies the look
 * finger's movement into TouchDist. Binding happens only on Began, so a finger that slides across
 * the middle keeps its role until it lifts. The pointer handlers work apart from this and change
 * only Pressed and raise the two static events.
 */
#include "player/FixedTouchField.h"

#include "core/IntVariable.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Screen.h"

namespace slowfire {

namespace {

constexpr int kRightHalf = 0;
constexpr int kLeftHalf = 1;

} // namespace

void FixedTouchField::Start()
{
    // Without this first measurement the half width would stay 0 until the screen changes, and a
    // touch at any positive x would count as right.
    MeasureScreen();
    // The screen is the world's and outlives every object in it.
    lifetime_.Add(engine::Screen::Ensure(world()).OnChanged, this, &FixedTouchField::MeasureScreen);
}

void FixedTouchField::Update()
{
    const engine::Input& input = engine::Input::Ensure(world());
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            Track(touch.fingerId, touch.position);
            break;
        case engine::TouchPhase::Moved:
            if (IsLookFinger(touch.fingerId))
                TouchDist = touch.deltaPosition;
            break;
        case engine::TouchPhase::Stationary:
            // A resting finger must clear the distance, or its last Moved delta would remain in
            // TouchDist.
            if (IsLookFinger(touch.fingerId))
                TouchDist = engine::Vector2::zero();
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            Release(touch.fingerId);
            break;
        }
    }
}

void FixedTouchField::OnDisable()
{
    OnNoTouch.Raise();
    Pressed = false;
}

void FixedTouchField::OnPointerDown(const engine::PointerEventData&)
{
    Pressed = true;
    OnTouch.Raise();
}

void FixedTouchField::OnPointerUp(const engine::PointerEventData&)
{
    Pressed = false;
    OnNoTouch.Raise();
}

void FixedTouchField::MeasureScreen()
{
    // The division is on integers: a width of 1281 gives 640.
    halfScreenWidth = static_cast<float>(engine::Screen::Ensure(world()).width() / 2);
}

void FixedTouchField::Track(int fingerId, engine::Vector2 position)
{
    // The first finger on a half holds it until released; later ones are ignored. A touch exactly
    // on the middle belongs to neither half.
    if (position.x < halfScreenWidth && leftFingerId == -1)
        leftFingerId = fingerId;
    else if (position.x > halfScreenWidth && rightFingerId == -1)
        rightFingerId = fingerId;
}

bool FixedTouchField::IsLookFinger(int fingerId) const
{
    const int half = LookHalf();
    return (fingerId == rightFingerId && half == kRightHalf) || (fingerId == leftFingerId && half == kLeftHalf);
}

void FixedTouchField::Release(int fingerId)
{
    if (fingerId == leftFingerId) {
        leftFingerId = -1;
        if (LookHalf() == kLeftHalf)
            TouchDist = engine::Vector2::zero();
    } else if (fingerId == rightFingerId) {
        rightFingerId = -1;
        if (LookHalf() == kRightHalf)
            TouchDist = engine::Vector2::zero();
    }
}

int FixedTouchField::LookHalf() const
{
    return controlType ? controlType->InitialValue : kRightHalf;
}

} // namespace slowfire

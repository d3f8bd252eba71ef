/*
 * Turns mouse and touch input into a drag and the drag into a direction. Each Update clears last
 * frame's flags, lets the input start or end a drag, measures it from its start point and then
 * classifies it, and each step relies on the one before. The pointer handlers only keep Pressed,
 * without which no drag starts.
 */
#include "player/Swipe.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

#include <cmath>

namespace slowfire {

namespace {

constexpr int kPrimaryPointer = 0;

bool IsFinished(engine::TouchPhase phase)
{
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

// The second finger when two or more are down, else the first.
const engine::Touch* TrackedTouch(const engine::Input& input)
{
    if (input.touchCount() >= 2)
        return &input.GetTouch(1);
    if (input.touchCount() == 1)
        return &input.GetTouch(0);
    return nullptr;
}

} // namespace

void Swipe::Update()
{
    const engine::Input& input = engine::Input::Ensure(world());
    ClearFlags();
    ReadPointer(input);
    ReadTouches(input);
    MeasureDrag(input);
    Classify();
}

void Swipe::OnPointerDown(const engine::PointerEventData&)
{
    Pressed = true;
}

void Swipe::OnPointerUp(const engine::PointerEventData&)
{
    Pressed = false;
}

void Swipe::ClearFlags()
{
    tap = false;
    swipeLeft = false;
    swipeRight = false;
    swipeUp = false;
    swipeDown = false;
}

void Swipe::ReadPointer(const engine::Input& input)
{
    if (input.GetMouseButtonDown(kPrimaryPointer) && Pressed)
        StartDrag(input.mousePosition());
    else if (input.GetMouseButtonUp(kPrimaryPointer))
        Reset();
}

void Swipe::ReadTouches(const engine::Input& input)
{
    const engine::Touch* touch = TrackedTouch(input);
    // Finger input counts only after a press on this rectangle, so touches elsewhere neither start
    // nor end a drag here.
    if (!touch || !Pressed)
        return;
    if (touch->phase == engine::TouchPhase::Began)
        StartDrag(touch->position);
    else if (IsFinished(touch->phase))
        Reset();
}

void Swipe::MeasureDrag(const engine::Input& input)
{
    // Zeroed first, so a frame without a drag gives length 0 and Classify returns early.
    swipeDelta = engine::Vector2::zero();
    if (!isDragging)
        return;
    if (const engine::Touch* touch = TrackedTouch(input))
        swipeDelta = touch->position - startTouch;
    else if (input.GetMouseButton(kPrimaryPointer))
        swipeDelta = input.mousePosition() - startTouch;
}

void Swipe::Classify()
{
    const float length = swipeDelta.magnitude();
    // The halving is an integer division: a radius of 125 gives 62, so a drag must be longer than
    // 62 pixels.
    if (length <= static_cast<float>(deadZoneRadius / 2))
        return;
    // The larger axis wins and a tie counts as vertical: (-90, 30) is a left swipe, (80, 80) an up
    // swipe.
    if (std::fabs(swipeDelta.x) > std::fabs(swipeDelta.y)) {
        swipeLeft = swipeDelta.x < 0.0f;
        swipeRight = !swipeLeft;
    } else if (swipeDelta.y < 0.0f) {
        swipeDown = true;
        OnSwipeDown.Raise();
    } else {
        swipeUp = true;
    }
    // Reset also clears the direction set just above: a delta of (0, -130) raises OnSwipeDown yet
    // leaves swipeDown false, and nothing more is classified until a new drag starts.
    if (length > static_cast<float>(deadZoneRadius))
        Reset();
}

void Swipe::StartDrag(engine::Vector2 position)
{
    tap = true;
    isDragging = true;
    startTouch = position;
}

void Swipe::Reset()
{
    swipeLeft = false;
    swipeRight = false;
    swipeUp = false;
    swipeDown = false;
    isDragging = false;
    startTouch = engine::Vector2::zero();
    swipeDelta = engine::Vector2::zero();
}

} // namespace slowfire

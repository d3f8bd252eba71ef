/*
 * Places the two sticks and the fire button by copying the anchors, pivot and position of
 * placeholder rectangles. ApplyChange picks the placeholders from the control type, and PlaceAt
 * does the copying, skipping a pair when either side is missing.
 */
#include "player/ControlSettings.h"

#include "core/IntVariable.h"
#include "platform/ui/RectTransform.h"

namespace slowfire {

namespace {

constexpr int kFirstLayout = 0;
constexpr int kSecondLayout = 1;

// Takes the anchor's place in the parent (anchors, pivot and position); mirrored, the place
// on the other side of the parent.
void PlaceAt(const engine::Handle<engine::RectTransform>& widget, const engine::Handle<engine::RectTransform>& anchor,
             bool mirrored)
{
    engine::RectTransform* target = widget.Get();
    const engine::RectTransform* place = anchor.Get();
    if (!target || !place)
        return;
    target->anchorMin = place->anchorMin;
    target->anchorMax = place->anchorMax;
    target->pivot = place->pivot;
    target->anchoredPosition = place->anchoredPosition;
    if (!mirrored)
        return;
    // Min and max trade places so that min stays the smaller: anchors 0.7 to 0.9 become 0.1 to
    // 0.3. A pivot of 1 becomes 0, and an offset of -50 becomes 50.
    target->anchorMin.x = 1.0f - place->anchorMax.x;
    target->anchorMax.x = 1.0f - place->anchorMin.x;
    target->pivot.x = 1.0f - place->pivot.x;
    target->anchoredPosition.x = -place->anchoredPosition.x;
}

} // namespace

void ControlSettings::ApplyChange()
{
    if (!controlType)
        return;
    // The layout is read from InitialValue, not RuntimeValue. A value other than 0 or 1 moves
    // nothing.
    const int layout = controlType->InitialValue;
    if (layout == kFirstLayout) {
        PlaceAt(movementJoystick, rightPos, false);
        PlaceAt(aimJoystick, rightPos2, false);
        PlaceAt(firebutton, firebuttonRightPose, false);
    } else if (layout == kSecondLayout) {
        PlaceAt(movementJoystick, leftPos, false);
        PlaceAt(aimJoystick, leftPos2, false);
        PlaceAt(firebutton, firebuttonRightPose, true);
    }
}

} // namespace slowfire

/*
 * Reads and writes the two button places in the save record, and clamps a dragged position to the
 * parent's rectangle.
 */
#include "player/ButtonLayout.h"

#include "persistence/SaveTemplate.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace slowfire::ButtonLayout {

bool Stored(const SaveTemplate& save, ButtonType type, engine::Vector2& position)
{
    const engine::Vector2 stored = type == ButtonType::Fire
                                       ? engine::Vector2{save.fireButtonPosX, save.fireButtonPosY}
                                       : engine::Vector2{save.weaponSwapButtonPosX, save.weaponSwapButtonPosY};
    // One bad coordinate is enough: (NaN, 5) counts as none stored, and position is left as the
    // caller had it.
    if (!std::isfinite(stored.x) || !std::isfinite(stored.y))
        return false;
    position = stored;
    return true;
}

void Store(SaveTemplate& save, ButtonType type, engine::Vector2 position)
{
    // Any type other than Fire goes to the swap pair, here as in Stored, so a third type would
    // need its own case in both.
    if (type == ButtonType::Fire) {
        save.fireButtonPosX = position.x;
        save.fireButtonPosY = position.y;
    } else {
        save.weaponSwapButtonPosX = position.x;
        save.weaponSwapButtonPosY = position.y;
    }
}

// Pinned anchors only: a stretched button has no single point to keep.
engine::Vector2 KeepOnScreen(const engine::RectTransform& button, engine::Vector2 position)
{
    const engine::RectTransform* parent = button.parentRect();
    if (!parent || button.anchorMin.x != button.anchorMax.x || button.anchorMin.y != button.anchorMax.y)
        return position;
    const engine::Vector2 size = parent->size();
    const engine::Vector2 anchor = button.anchorMin;
    // Anchored positions count from the anchor, so the limits shift with it. In a parent 800 wide,
    // anchor 0.5 allows -400 to 400, and anchor 1 allows -800 to 0.
    return {engine::Mathf::Clamp(position.x, -anchor.x * size.x, (1.0f - anchor.x) * size.x),
            engine::Mathf::Clamp(position.y, -anchor.y * size.y, (1.0f - anchor.y) * size.y)};
}

} // namespace slowfire::ButtonLayout

#pragma once
#include "platform/data/EnumNames.h"
#include "platform/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace slowfire {

class SaveTemplate;

// The two touch buttons whose places the player may change, and where the save record keeps
// them (anchored positions). A position whose numbers are not finite is "none stored": the
// button keeps its designed place; 0 is a place like any other.
enum class ButtonType { Fire = 0, Swap = 1 };
ENGINE_ENUM_NAMES(ButtonType, Fire, Swap)

namespace ButtonLayout {

// False when the record holds none for the button.
bool Stored(const SaveTemplate& save, ButtonType type, engine::Vector2& position);
void Store(SaveTemplate& save, ButtonType type, engine::Vector2 position);
// The anchored position brought within the parent's rectangle, so the pivot stays on screen.
engine::Vector2 KeepOnScreen(const engine::RectTransform& button, engine::Vector2 position);

} // namespace ButtonLayout
} // namespace slowfire

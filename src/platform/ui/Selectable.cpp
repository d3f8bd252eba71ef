/*
 * Combines the widget's own flag with what its canvas groups allow.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowInteraction(gameObject()); }

} // namespace engine

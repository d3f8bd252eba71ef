/*
 * Hides the linked panel, which can be shown again, or destroys the whole object carrying this
 * component.
 */
#include "ui/PopUp.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace slowfire {

void PopUp::deactivatePopUp()
{
    if (engine::GameObject* panel = objectToDeactivate.Get())
        panel->SetActive(false);
}

void PopUp::DestroyMessage() { world().Destroy(&gameObject()); }

} // namespace slowfire

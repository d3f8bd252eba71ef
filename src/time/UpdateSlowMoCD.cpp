#include "time/UpdateSlowMoCD.h"

#include "platform/ui/Text.h"
#include "time/TimeManager.h"

namespace slowfire {

// Subscribed when enabled, not on the first frame: it unsubscribes when disabled, and a HUD
// hidden once would otherwise never update again.
void UpdateSlowMoCD::OnEnable()
{
    TimeManager::OnEndCD.Add(this, &UpdateSlowMoCD::ShowReady);
    TimeManager::OnUseSlowMo.Add(this, &UpdateSlowMoCD::ShowSlowMotion);
    TimeManager::OnStartCD.Add(this, &UpdateSlowMoCD::ShowCooldown);
}

void UpdateSlowMoCD::OnDisable()
{
    TimeManager::OnEndCD.Remove(this, &UpdateSlowMoCD::ShowReady);
    TimeManager::OnUseSlowMo.Remove(this, &UpdateSlowMoCD::ShowSlowMotion);
    TimeManager::OnStartCD.Remove(this, &UpdateSlowMoCD::ShowCooldown);
}

void UpdateSlowMoCD::Show(const char* word)
{
    if (engine::Text* text = textGUI.Get())
        text->SetText(word);
}

} // namespace slowfire

#include "time/UpdateSlowMoCD.h"

#include "platform/ui/Text.h"
#include "time/TimeManager.h"

namespace slowfire {

// Subscribed when enabled, not on the first frame: the subscriptions end when it is
// disabled, and a HUD hidden once would otherwise never update again.
void UpdateSlowMoCD::OnEnable()
{
    subs_.Add(TimeManager::OnEndCD, this, &UpdateSlowMoCD::ShowReady);
    subs_.Add(TimeManager::OnUseSlowMo, this, &UpdateSlowMoCD::ShowSlowMotion);
    subs_.Add(TimeManager::OnStartCD, this, &UpdateSlowMoCD::ShowCooldown);
}

void UpdateSlowMoCD::Show(const char* word)
{
    if (engine::Text* text = textGUI.Get())
        text->SetText(word);
}

} // namespace slowfire

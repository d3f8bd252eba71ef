#include "ui/HudTypes.h"

#include "platform/data/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/HealthBar.h"
#include "ui/Message.h"
#include "ui/PlayerAmmoBar.h"
#include "ui/UIManager.h"

namespace slowfire {

// The field types' headers are here so that the readers and writers see complete types.
void RegisterHudTypes(engine::TypeRegistry& types)
{
    types.AddComponent<UIManager>().Operation("HideWeaponSelection", &UIManager::HideWeaponSelection);
    types.AddComponent<PlayerAmmoBar>();
    types.AddComponent<HealthBar>();
    types.AddComponent<Message>().Operation("DeactivateMessage", &Message::DeactivateMessage);
}

} // namespace slowfire

#include "ui/UIManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace slowfire {

namespace {

void SetActive(engine::GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

void SetTextIfGiven(engine::Text* label, std::string_view text)
{
    if (label && !text.empty())
        label->SetText(text);
}

} // namespace

// No advert button yet: canTakeAd is not shown.
void UIManager::DisplayWeaponSelection(bool weaponIconState, const engine::SpriteRef* image, std::string_view text,
                                       std::string_view name, bool /*canTakeAd*/, bool canSwitchWeapon,
                                       bool canAkimbo)
{
    SetActive(weaponSelection.Get(), weaponIconState);
    SetActive(akimboSelection.Get(), canSwitchWeapon && canAkimbo);
    if (engine::Image* icon = weaponSelectionIcon.Get(); icon && image)
        icon->sprite = *image;
    SetTextIfGiven(weaponSelectionText.Get(), text);
    SetTextIfGiven(weaponSelectionNameText.Get(), name);
}

void UIManager::DisplayLockItemInfo(bool value, std::string_view text)
{
    SetActive(lockInfo.Get(), value);
    if (value)
        SetTextIfGiven(lockInfoText.Get(), text);
}

} // namespace slowfire

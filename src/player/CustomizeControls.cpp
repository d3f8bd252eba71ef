/*
 * Switches between two sets of menu items and writes button places into the save record. The two
 * sets always get opposite states, and null entries are skipped.
 */
#include "player/CustomizeControls.h"

#include "persistence/SaveTemplate.h"
#include "platform/core/GameObject.h"
#include "player/ButtonLayout.h"

namespace slowfire {

namespace {

void SetAllActive(const std::vector<engine::Handle<engine::GameObject>>& items, bool active)
{
    for (const engine::Handle<engine::GameObject>& item : items)
        if (item)
            item->SetActive(active);
}

} // namespace

void CustomizeControls::ShowCustomMenu(bool custom)
{
    SetAllActive(pauseMenuItems, !custom);
    SetAllActive(customMenuItems, custom);
}

void CustomizeControls::SaveFireButtonPosition(engine::Vector2 pos)
{
    // Without a save record the position is dropped. Store changes the record's fields and nothing
    // here writes it to disk.
    if (playerSave)
        ButtonLayout::Store(*playerSave, ButtonType::Fire, pos);
}

void CustomizeControls::SaveSwapButtonPosition(engine::Vector2 pos)
{
    if (playerSave)
        ButtonLayout::Store(*playerSave, ButtonType::Swap, pos);
}

} // namespace slowfire

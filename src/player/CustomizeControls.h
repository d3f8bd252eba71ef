#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

class SaveTemplate;

// The control-layout editor: swaps the menu it is opened from for its own items, and keeps
// the places the player gives the fire and weapon-swap buttons in the save record.
class CustomizeControls : public engine::Component {
public:
    SaveTemplate* playerSave = nullptr;
    std::vector<engine::Handle<engine::GameObject>> pauseMenuItems;
    std::vector<engine::Handle<engine::GameObject>> customMenuItems;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("pauseMenuItems", pauseMenuItems);
        v.Field("customMenuItems", customMenuItems);
    }

    void ActivateCustomMenu() { ShowCustomMenu(true); }
    void DeactivateCustomMenu() { ShowCustomMenu(false); }
    void SaveFireButtonPosition(engine::Vector2 pos);
    void SaveSwapButtonPosition(engine::Vector2 pos);

private:
    void ShowCustomMenu(bool custom);
};

} // namespace slowfire

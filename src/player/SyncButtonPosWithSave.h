#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "player/ButtonLayout.h"

namespace slowfire {

class SaveTemplate;

// Puts a touch button at the place the save record keeps for its type (kept on screen), when
// enabled with UpdateOnEnable and on UpdateButtonPos; with none stored it stays where it is.
class SyncButtonPosWithSave : public engine::Component {
public:
    SaveTemplate* playerSave = nullptr;
    bool UpdateOnEnable = true;
    ButtonType currentButtonType = ButtonType::Fire;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("UpdateOnEnable", UpdateOnEnable);
        v.Field("currentButtonType", currentButtonType);
    }

    void OnEnable() override;
    void UpdateButtonPos();
};

} // namespace slowfire

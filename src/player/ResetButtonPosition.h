#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

namespace engine {
class RectTransform;
}

namespace slowfire {

class CustomizeControls;
class GameEvent;
class SaveTemplate;

// Puts the fire and weapon-swap buttons back at the record's default places and stores
// them; does so by itself (and saves) when the tutorial loads, while enabled.
class ResetButtonPosition : public engine::Component {
public:
    engine::Handle<CustomizeControls> manager;
    SaveTemplate* playerSave = nullptr;
    engine::Handle<engine::RectTransform> fireButton;
    engine::Handle<engine::RectTransform> swapButton;
    GameEvent* OnSettingApllied = nullptr;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("manager", manager);
        v.Field("playerSave", playerSave);
        v.Field("fireButton", fireButton);
        v.Field("swapButton", swapButton);
        v.Field("OnSettingApllied", OnSettingApllied);
    }

    void OnEnable() override;
    void ResetButtonPos();

private:
    void ResetOnTuto();

    engine::Subscriptions subs_{*this};
};

} // namespace slowfire

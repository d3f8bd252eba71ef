#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"
#include "records/PlayerPerks.h"

namespace engine {
class Text;
}

namespace slowfire {

// The pause screen's list of the perks owned, one "- Name" line each.
class UIPerkPauseList : public engine::Component {
public:
    PlayerPerks* perks = nullptr;
    engine::Handle<engine::Text> perkList;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("perks", perks);
        v.Field("perkList", perkList);
    }

    void Awake() override;
    // Shown again: the perks may have been cleared or restored while it was hidden.
    void OnEnable() override { UpdatePerkList(); }

    void UpdatePerkList(PlayerPerks::PerkType perk);
    void UpdatePerkList();

private:
    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

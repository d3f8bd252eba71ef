#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace slowfire {

class PlayerPerks;

// The perk choice: each button of the perk screen takes one perk; the run goes on once one
// is taken (OnPerkUnlocked).
class UIPerkScreen : public engine::Component {
public:
    PlayerPerks* perks = nullptr;

    static inline engine::Event<> OnPerkUnlocked;

    // 'perkType' is a PlayerPerks::PerkType value.
    void ChoosePerk(int perkType);

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("perks", perks);
    }
};

} // namespace slowfire

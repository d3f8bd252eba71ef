#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace slowfire {

class PerkDescription;
class PlayerPerks;
class SaveTemplate;

// The perk choice: after every completed level each button is given a perk not yet offered
// and not owned (no perk on two buttons, a button with nothing to offer hidden); taking one
// unlocks it and raises OnPerkUnlocked, on which the run flow resumes the level.
class UIPerkScreen : public engine::Component {
public:
    SaveTemplate* save = nullptr;
    PlayerPerks* playerPerks = nullptr;
    std::vector<engine::Handle<engine::Button>> perkButtons; // texts: title first, description second
    std::vector<PerkDescription*> perkDescriptions;          // the perk pool
    std::vector<PerkDescription*> takeList;                  // not offered yet
    std::string sound;                                       // sound catalogue name of a take

    static inline engine::Event<> OnPerkUnlocked;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("save", save);
        v.Field("playerPerks", playerPerks);
        v.Field("perkButtons", perkButtons);
        v.Field("perkDescriptions", perkDescriptions);
        v.Field("sound", sound);
    }

    void Start() override;

    // Game over: every perk may be offered again.
    void ResetPerkSelection();
    // A level was left: fill the buttons with the next offer.
    void UpdatePerkSelection();
    // The buttons the last offer filled; 0 when nothing is left to offer.
    int OfferedCount() const { return offeredCount_; }

private:
    void UpdateTakeList();
    bool Offerable(const PerkDescription& perk) const;
    PerkDescription* RandomNoRepeat();
    void Offer(engine::Button& button, PerkDescription& perk);
    void TakePerk(int perkID);

    std::vector<const PerkDescription*> offered_; // this offer's perks, kept at their capacity
    int offeredCount_ = 0;
    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Subscriptions.h"

namespace slowfire {

class PlayerPerks;
class SaveTemplate;

// Keeps the perks owned in the run and the save record's list of them alike: saved on every
// new perk, put back after every load, emptied at game over. Listens from creation on.
class SavePerks : public engine::Component {
public:
    SaveTemplate* save = nullptr;
    PlayerPerks* perks = nullptr;

    void Awake() override;

    void SavePlayerPerk();
    void LoadPlayerPerk();
    // Memory only: the saved list is cleared with the run at game over.
    void ResetPerks();

    static inline engine::Event<> OnLoad; // the perks were put back

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("save", save);
        v.Field("perks", perks);
    }

private:
    bool Ready() const;

    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

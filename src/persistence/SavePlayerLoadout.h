#pragma once
#include "platform/core/Component.h"
#include "platform/core/Subscriptions.h"

namespace slowfire {

class PlayerLoadout;
class SaveTemplate;

// Copies the carried guns into the save record whenever one is taken up (no file write: it
// goes with the next save), and empties the record's loadout at game over. Listens from its
// first frame until destroyed.
class SavePlayerLoadout : public engine::Component {
public:
    PlayerLoadout* loadoutToSave = nullptr;
    SaveTemplate* playerSave = nullptr;

    void Start() override;

    // The loadout's gun ids from the second on: the first, the starting gun, is not stored.
    // A gun carried twice is stored twice.
    void SaveLoadout();
    void ResetLoadout();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("loadoutToSave", loadoutToSave);
        v.Field("playerSave", playerSave);
    }

private:
    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Subscriptions.h"

namespace slowfire {

class FloatVariable;
class SaveTemplate;

// Saves the player's health and ammunition reserve each time a completed level is unloaded,
// so a resumed run starts with them. Listens from its first frame until destroyed.
class SavePlayerStats : public engine::Component {
public:
    SaveTemplate* playerSave = nullptr;
    FloatVariable* playerHealth = nullptr;   // live health
    FloatVariable* playerAmmoLeft = nullptr; // live reserve

    void Start() override;

    void SavePlayerStatsOnDisk();

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("playerSave", playerSave);
        v.Field("playerHealth", playerHealth);
        v.Field("playerAmmoLeft", playerAmmoLeft);
    }

private:
    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

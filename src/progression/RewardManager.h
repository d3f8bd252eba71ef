#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscriptions.h"

#include <string>

namespace engine {
class Text;
}

namespace slowfire {

class IntVariable;

// Pays the run's Netcoin at game over: each difficulty's reward per level times the levels
// of it completed. It reads the counters on the announcement that comes before game over
// (before anything clears them), and listens from creation to destruction, so a game-over
// screen shown later still shows the amount.
class RewardManager : public engine::Component {
public:
    static inline const std::string IGC_NETCOIN = "igc_netcoin";

    engine::Handle<engine::Text> coinText;
    std::string currencyId = IGC_NETCOIN;
    IntVariable* easyLevelAmmount = nullptr;
    IntVariable* mediumLevelAmmount = nullptr;
    IntVariable* hardLevelAmmount = nullptr;
    IntVariable* bossLevelAmmount = nullptr;
    IntVariable* easyLevelCounter = nullptr;
    IntVariable* mediumLevelCounter = nullptr;
    IntVariable* hardLevelCounter = nullptr;
    IntVariable* bossLevelCounter = nullptr;

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("coinText", coinText);
        v.Field("currencyId", currencyId);
        v.Field("easyLevelAmmount", easyLevelAmmount);
        v.Field("mediumLevelAmmount", mediumLevelAmmount);
        v.Field("hardLevelAmmount", hardLevelAmmount);
        v.Field("bossLevelAmmount", bossLevelAmmount);
        v.Field("easyLevelCounter", easyLevelCounter);
        v.Field("mediumLevelCounter", mediumLevelCounter);
        v.Field("hardLevelCounter", hardLevelCounter);
        v.Field("bossLevelCounter", bossLevelCounter);
    }

    void Awake() override;

    void RewardPlayer();
    // The sum of the run's level rewards.
    int RunReward() const;

private:
    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

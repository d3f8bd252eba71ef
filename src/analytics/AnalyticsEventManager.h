#pragma once
#include "platform/core/Component.h"
#include "platform/core/Subscriptions.h"

namespace slowfire {

// The game's reports to the analytics service, one custom event each, with the names and
// parameter keys the collecting side expects. The game controller calls them at the turns of
// the run; the manager itself hears the training targets' secret, for as long as it lives.
class AnalyticsEventManager : public engine::Component {
public:
    void Start() override;

    void ReportTutorialCompleted();
    void ReportLevelCompleted(int levelIndex);
    void ReportLevelCount(int levelCount);
    void ReportDeathCount(int deathCountParam);
    void ReportLevelWhereDeath(int levelIndex);
    void ReportPlayerStats(float healthLeft, float totalAmmoLeft);
    void ReportPlayerProgression(int weaponLevel);
    void ReportPlayerUsingReturnHQ(int value);
    void ReportSecretFound();

    template <class Visitor>
    void Reflect(Visitor&)
    {
    }

private:
    // Scaled seconds since the active scene (the level being played) was loaded.
    float TimeElapsed() const;

    engine::Subscriptions subs_{*this, engine::Subscriptions::Until::Destroyed};
};

} // namespace slowfire

/*
 * Turns calls from game code into custom analytics events: a name starts an event, parameters are
 * chained on, and the result is sent at once. Nothing is stored or batched here, so calling a
 * report twice sends two events. The found secret is the one report wired to a signal, from Start
 * onwards.
 */
#include "analytics/AnalyticsEventManager.h"

#include "platform/core/World.h"
#include "platform/services/Analytics.h"
#include "world/TargetSequence.h"

namespace slowfire {

namespace {

void Send(engine::AnalyticsEvent event) { engine::Analytics::CustomEvent(event); }

engine::AnalyticsEvent Named(const char* name) { return engine::AnalyticsEvent{name, {}}; }

} // namespace

void AnalyticsEventManager::Start()
{
    subs_.Add(TargetSequence::OnSecretFound, this, &AnalyticsEventManager::ReportSecretFound);
}

float AnalyticsEventManager::TimeElapsed() const
{
    // Without an active scene the result is the whole game clock. A scene loaded at 120 and read
    // at 185.5 gives 65.5; the subtraction comes before the narrowing to float, which keeps
    // precision in long sessions.
    const engine::Scene* scene = world().scenes().GetActiveScene();
    return static_cast<float>(time().time - (scene ? scene->loadTime() : 0.0));
}

void AnalyticsEventManager::ReportTutorialCompleted()
{
    Send(Named("Tutorial_Completed").Add("time_elapsed", TimeElapsed()));
}

void AnalyticsEventManager::ReportLevelCompleted(int levelIndex)
{
    Send(Named("Level_Completed").Add("Level_Index", levelIndex).Add("time_elapsed", TimeElapsed()));
}

void AnalyticsEventManager::ReportLevelCount(int levelCount) { Send(Named("Level_Count").Add("Level_Count", levelCount)); }

void AnalyticsEventManager::ReportDeathCount(int deathCountParam)
{
    Send(Named("Number_of_death").Add("Death_count", deathCountParam));
}

void AnalyticsEventManager::ReportLevelWhereDeath(int levelIndex)
{
    Send(Named("Level where a player died").Add("Level_Index", levelIndex));
}

void AnalyticsEventManager::ReportPlayerStats(float healthLeft, float totalAmmoLeft)
{
    // Both values go out exactly as passed, so the caller must supply them in the unit the keys
    // name.
    Send(Named("Player_stats").Add("health_left_percent", healthLeft).Add("totalAmmo_left_percent", totalAmmoLeft));
}

void AnalyticsEventManager::ReportPlayerProgression(int weaponLevel)
{
    Send(Named("weapon_level").Add("weapon_level", weaponLevel));
}

void AnalyticsEventManager::ReportPlayerUsingReturnHQ(int value) { Send(Named("Return_HQ").Add("Return_to_HQ_used", value)); }

void AnalyticsEventManager::ReportSecretFound() { Send(Named("Secret_found").Add("Secret_found", 1)); }

} // namespace slowfire

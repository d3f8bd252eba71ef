/*
 * Makes the reporter available as a component and exposes the secret report as an operation
 * callable by name.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsEventManager.h"
#include "platform/data/TypeRegistry.h"

namespace slowfire {

void RegisterAnalyticsTypes(engine::TypeRegistry& types)
{
    types.AddComponent<AnalyticsEventManager>().Operation("ReportSecretFound", &AnalyticsEventManager::ReportSecretFound);
}

} // namespace slowfire

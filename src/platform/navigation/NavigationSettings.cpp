/*
 * Checks the settings before a build uses them, and logs one message covering every limit.
 */
#include "platform/navigation/NavigationSettings.h"

#include "platform/core/Log.h"

namespace engine {

bool NavigationSettings::Validate() const
{
    // NaN fails these comparisons too.
    const bool sizes = agentRadius >= 0.0f && agentHeight > 0.0f && stepHeight >= 0.0f;
    // Sizes are divided by the cells, so the lower limit bounds the counts: 2 m of height is at
    // most 200 cells.
    const bool grid = cellSize >= 0.01f && cellHeight >= 0.01f;
    const bool rest = maxSlope >= 0.0f && maxSlope < 90.0f && minRegionArea >= 0.0f && maxAgentsPerMesh > 0;
    if (sizes && grid && rest)
        return true;
    Debug::LogError("NavigationSettings '" + name() +
                    "': sizes must not be negative, cells at least 0.01 m, the slope below 90 degrees and "
                    "maxAgentsPerMesh above 0");
    return false;
}

} // namespace engine

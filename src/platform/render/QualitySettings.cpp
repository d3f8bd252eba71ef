/*
 * Keeps one quality level per world, created on first request.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <string>

namespace engine {

QualitySettings& QualitySettings::Ensure(World& world)
{
    if (QualitySettings* quality = world.GetSystem<QualitySettings>())
        return *quality;
    return world.AddSystem<QualitySettings>();
}

bool QualitySettings::SetQualityLevel(int level)
{
    // Checked before the assignment, so the stored level can always index kLevelNames.
    if (!IsLevel(level)) {
        Debug::LogWarning("QualitySettings: no quality level " + std::to_string(level));
        return false;
    }
    level_ = level;
    return true;
}

} // namespace engine

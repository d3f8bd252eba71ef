#pragma once
#include "platform/core/WorldSystem.h"

#include <array>
#include <string_view>

namespace engine {

class World;

// The graphics quality level the player chose, by index into the named levels. Steps nothing.
class QualitySettings final : public WorldSystem {
public:
    static constexpr std::array<std::string_view, 4> kLevelNames{"Low", "Medium", "High", "Ultra"};

    static QualitySettings& Ensure(World& world);

    int level() const { return level_; }
    // An index outside the levels is refused (logged): false, the level unchanged.
    bool SetQualityLevel(int level);
    static bool IsLevel(int level) { return level >= 0 && level < static_cast<int>(kLevelNames.size()); }

private:
    int level_ = 1;
};

} // namespace engine

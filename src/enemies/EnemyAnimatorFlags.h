#pragma once
#include <string_view>

namespace slowfire {

// The enemy animator's parameters that the mood draw and the state behaviours write.
namespace EnemyAnimatorFlags {
inline constexpr std::string_view isIdle = "isIdle";
inline constexpr std::string_view isFollowing = "isFollowing";
inline constexpr std::string_view isPatrolling = "isPatrolling";
inline constexpr std::string_view isStrafeLeft = "isStrafeLeft";
inline constexpr std::string_view isStrafeRight = "isStrafeRight";
} // namespace EnemyAnimatorFlags

} // namespace slowfire

#pragma once
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace slowfire {

// The targets detection hands to the aim: the nearest first.
using TargetList = std::vector<engine::Handle<engine::GameObject>>;

} // namespace slowfire

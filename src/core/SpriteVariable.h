/*
 * Turns the shared variable template into a concrete asset type holding a sprite reference.
 */
#pragma once
#include "core/ScriptableVariable.h"
#include "platform/core/SpriteRef.h"

namespace slowfire {

class SpriteVariable final : public ScriptableVariable<engine::SpriteRef> {};

} // namespace slowfire

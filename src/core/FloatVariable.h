/*
 * Turns the shared variable template into a concrete asset type holding a float.
 */
#pragma once
#include "core/ScriptableVariable.h"

namespace slowfire {

class FloatVariable final : public ScriptableVariable<float> {};

} // namespace slowfire

/*
 * Turns the shared variable template into a concrete asset type holding an int.
 */
#pragma once
#include "core/ScriptableVariable.h"

namespace slowfire {

class IntVariable final : public ScriptableVariable<int> {};

} // namespace slowfire

/*
 * Turns the shared variable template into a concrete asset type holding a string.
 */
#pragma once
#include "core/ScriptableVariable.h"
#include <string>

namespace slowfire {

class StringVariable final : public ScriptableVariable<std::string> {};

} // namespace slowfire

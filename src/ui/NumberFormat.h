#pragma once
#include <string>

namespace slowfire {

// A number as the HUD shows it: the shortest fixed-point text that reads back as the same
// float ("12", "2.5", "-1", "100000").
std::string FormatNumber(float value);

} // namespace slowfire

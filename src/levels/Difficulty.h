#pragma once
#include "persistence/LevelCatalogue.h"

namespace slowfire {

// The difficulties, used as indices throughout the level code.
namespace Difficulty {
constexpr int Easy = LevelCatalogue::kEasy;
constexpr int Medium = LevelCatalogue::kMedium;
constexpr int Hard = LevelCatalogue::kHard;
constexpr int Boss = LevelCatalogue::kBoss;
constexpr int Count = 4;
constexpr int Unknown = 5; // a build index the catalogue does not list

constexpr bool Valid(int difficulty) { return difficulty >= Easy && difficulty < Count; }
} // namespace Difficulty

} // namespace slowfire

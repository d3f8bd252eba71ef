#pragma once
#include "Game.h"

#include <cstdlib>

namespace bench {

// The game reads its content from its source tree, but the sound catalogue reads
// content/sounds from the working directory unless SLOWFIRE_CONTENT names the folder. Naming
// the game's folder lets a benchmark run from anywhere with the game's sounds (a missing
// clip logs, and allocates, at every shot).
inline void UseTheGameContentForSounds() { setenv("SLOWFIRE_CONTENT", slowfire::Game::ContentFolder().c_str(), 0); }

} // namespace bench

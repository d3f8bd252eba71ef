#pragma once

namespace slowfire {
class Game;
}

namespace app_testing {

// The headquarters is the level in play on top of the game scene.
bool AtTheHeadquarters(slowfire::Game& game);

// From the title to the headquarters, the firing range, as a player past the tutorial gets
// there: a scripted finger taps PLAY, the loading and game scenes come and go. The game's data
// folder must hold a save with the tutorial done (WriteSaveWithTutorialDone) before it loads.
// False when the headquarters never came.
bool PlayToTheHeadquarters(slowfire::Game& game);

} // namespace app_testing

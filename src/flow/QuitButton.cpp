/*
 * Passes a button press on to the world as a request to quit.
 */
#include "flow/QuitButton.h"

#include "platform/core/World.h"

namespace slowfire {

void QuitButton::QuitGame() { world().RequestQuit(); }

} // namespace slowfire

#include "levels/DisplayCompletedLevelCount.h"

#include "core/GameController.h"
#include "platform/ui/Text.h"
#include "signals/GameManagerSignals.h"

#include <string>

namespace slowfire {

namespace {

constexpr int kNoRunYet = -1;

} // namespace

// The headquarters may load in the middle of a run (the way back from a level): the count
// shows at once, not only at the next event.
void DisplayCompletedLevelCount::Start()
{
    lifetime_.Add(GameManagerSignals::onLevelUnLoaded, this, &DisplayCompletedLevelCount::UpdateDisplay);
    lifetime_.Add(GameManagerSignals::onRestartGame, this, &DisplayCompletedLevelCount::UpdateDisplay);
    lifetime_.Add(GameManagerSignals::onGameLoaded, this, &DisplayCompletedLevelCount::UpdateDisplay);
    UpdateDisplay();
}

void DisplayCompletedLevelCount::UpdateDisplay()
{
    engine::Text* text = textField.Get();
    const GameController* game = GameController::Current();
    if (!text || !game)
        return;
    const int count = game->LevelCompletedCount();
    text->SetText(count == kNoRunYet ? "0" : std::to_string(count));
}

} // namespace slowfire
